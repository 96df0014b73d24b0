// Threads: the modules and the stand-in host are single-threaded by contract (every callback on
// the simulator's thread), so only the thread that called ServeRun touches the run. The HTTP
// handlers run on the server's pool and never call into the simulation: they check a request
// (sim/serve/Requests.h), put it in the Hub's inbox and answer; the simulation thread takes the
// inbox between steps, applies it, and publishes what the page shows (the state as JSON text,
// the radio log entries) back into the Hub. Everything in the Hub is guarded by its mutex; the
// event streams wait on its condition variable. A transmission's speech (/api/audio/) is made
// on the HTTP thread that asks for it, from the copy of the call the Hub keeps: never on the
// simulation thread, and one clip at a time (the speech engine's lock, sim/audio/RadioClip.h).
#include "sim/serve/Serve.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "sim/audio/RadioClip.h"
#include "sim/audio/RadioSound.h"
#include "sim/flight/Geodesy.h"
#include "sim/host/Vessel.h"
#include "sim/run/ScenarioRun.h"
#include "sim/serve/PageState.h"
#include "sim/serve/Requests.h"
#include "sim/serve/WebFiles.h"

namespace zsim {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) {
    gInterrupted = 1;
}

// The radio log a new tab is shown first; older entries are dropped so a long run does not
// pile them up (the transcript file keeps them all).
constexpr std::size_t kLogKept = 2000;
// Spoken clips kept for tabs that ask again (a second tab, a reload): the latest few only.
constexpr std::size_t kClipsKept = 16;
constexpr auto kPublishEvery = std::chrono::milliseconds(100);
constexpr auto kStepSlice = std::chrono::milliseconds(50);

// What the HTTP threads and the simulation thread share; see the top of this file.
class Hub {
public:
    struct Cursor {
        std::uint64_t stateVersion = 0;
        std::uint64_t nextTx = 0;  // sequence number of the next log entry to send
    };

    void PublishState(std::string state, std::vector<std::string> vessels) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            state_ = std::move(state);
            vessels_ = std::move(vessels);
            ++stateVersion_;
        }
        changed_.notify_all();
    }
    // `seq` counts the run's transmissions from 0 (the simulation thread is the only caller).
    // `call`: what its speech is made from, kept as long as its log entry.
    void PublishTx(std::uint64_t seq, std::string entry, audio::RadioCall call) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back({seq, std::move(entry)});
            calls_.push_back(std::move(call));
            while (log_.size() > kLogKept) {
                log_.pop_front();
                calls_.pop_front();
            }
        }
        changed_.notify_all();
    }
    // A copy of transmission `seq`, while the log still has it.
    std::optional<audio::RadioCall> Call(std::uint64_t seq) const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (log_.empty() || seq < log_.front().first || seq > log_.back().first)
            return std::nullopt;
        return calls_[static_cast<std::size_t>(seq - log_.front().first)];
    }
    void SetWorld(std::string world) {
        std::lock_guard<std::mutex> lock(mutex_);
        world_ = std::move(world);
    }
    std::string World() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return world_;
    }
    std::string State() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_;
    }
    std::vector<std::string> Vessels() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return vessels_;
    }

    void Post(serve::Request request) {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back(std::move(request));
    }
    std::deque<serve::Request> TakeInbox() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::deque<serve::Request> taken;
        taken.swap(inbox_);
        return taken;
    }

    // Waits up to `wait` for news after `cursor` and returns it as event-stream text (empty when
    // there was none); nullopt once the Hub is closing.
    std::optional<std::string> Next(Cursor& cursor, std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto news = [&] {
            return closing_ || cursor.stateVersion != stateVersion_ ||
                   (!log_.empty() && log_.back().first >= cursor.nextTx);
        };
        changed_.wait_for(lock, wait, news);
        if (closing_)
            return std::nullopt;
        std::string out;
        for (const auto& [seq, text] : log_) {
            if (seq < cursor.nextTx)
                continue;
            out += "event: tx\ndata: " + text + "\n\n";
            cursor.nextTx = seq + 1;
        }
        if (cursor.stateVersion != stateVersion_) {
            out += "event: state\ndata: " + state_ + "\n\n";
            cursor.stateVersion = stateVersion_;
        }
        return out;
    }

    void Close() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string world_ = "{}";
    std::string state_ = "{}";
    std::uint64_t stateVersion_ = 0;
    std::vector<std::string> vessels_;
    std::deque<std::pair<std::uint64_t, std::string>> log_;
    std::deque<audio::RadioCall> calls_;  // beside log_, one for each entry
    std::deque<serve::Request> inbox_;
    bool closing_ = false;
};

// The latest spoken clips by sequence number, shared by the HTTP threads. The clip is made
// outside the lock, so a tab asking for one clip never waits for another tab's.
class ClipCache {
public:
    std::shared_ptr<const std::string> Find(std::uint64_t seq) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [s, wav] : clips_)
            if (s == seq)
                return wav;
        return nullptr;
    }
    void Keep(std::uint64_t seq, std::shared_ptr<const std::string> wav) {
        std::lock_guard<std::mutex> lock(mutex_);
        clips_.push_back({seq, std::move(wav)});
        while (clips_.size() > kClipsKept)
            clips_.pop_front();
    }

private:
    std::mutex mutex_;
    // Shared, so that a clip dropped while a response still sends it lives until it is sent.
    std::deque<std::pair<std::uint64_t, std::shared_ptr<const std::string>>> clips_;
};

// The simulation thread's side: input applied, time kept, state published.
class Session {
public:
    Session(ScenarioRun& run, Hub& hub) : run_(run), hub_(hub) {}

    void Apply(const serve::Request& r) {
        using Kind = serve::Request::Kind;
        if (r.kind == Kind::Time) {
            if (r.paused) {
                paused_ = *r.paused;
                run_.Sim().SetPaused(paused_);
            }
            if (r.warp) {
                warp_ = *r.warp;
                run_.Sim().SetTimeAcceleration(warp_);
            }
            return;
        }
        // The vessel was checked against the published state; it may have gone since.
        zsim::Vessel* v = r.vessel.empty() ? page_.Focus() : run_.World().FindVessel(r.vessel);
        if (!v)
            return;
        switch (r.kind) {
            case Kind::Button:
                run_.PressButton(*v, r.display, r.button);
                break;
            case Kind::Key:
                run_.PressKey(*v, r.display, r.key);
                break;
            case Kind::Open:
                run_.OpenDisplay(*v, r.display, r.mode);
                break;
            case Kind::Close:
                run_.CloseDisplay(*v, r.display);
                break;
            case Kind::Focus:
                if (v->EnableFocus() && run_.SetFocus(*v))
                    page_.FocusChanged();
                break;
            case Kind::Pilot:
                run_.SetPilot(*v, r.on);
                break;
            case Kind::Fly:
            case Kind::Land:
            case Kind::Hover: {
                // Flying by hand takes over from the automatic pilot, as at the terminal.
                run_.SetPilot(*v, false);
                FlightDriver* driver = run_.Driver(*v);
                if (!driver)
                    break;
                FlightTargets& t = driver->Targets();
                if (r.kind == Kind::Land) {
                    t.alt = 0;
                    t.speed = 0;
                } else if (r.kind == Kind::Hover) {
                    t.speed = 0;
                } else {
                    if (r.heading)
                        t.heading = WrapAngle(Radians(*r.heading));
                    if (r.speed)
                        t.speed = *r.speed;
                    if (r.alt)
                        t.alt = *r.alt;
                }
                break;
            }
            case Kind::Time:
                break;
        }
    }

    // Steps the run up to where real time (times the acceleration) says it should be; a slow
    // machine never makes the simulation rush to catch up. At most a slice of wall time per
    // call, so that input, the published state and Ctrl-C never wait behind a long catch-up.
    void Keep(double wallSeconds) {
        if (paused_ || run_.Over())
            return;
        target_ = std::min(target_ + wallSeconds * warp_, run_.Time() + 2.0 * warp_);
        const auto until = Clock::now() + kStepSlice;
        while (!run_.Over() && run_.Time() < target_ && Clock::now() < until)
            run_.Advance();
    }
    void Begin() { target_ = run_.Time(); }

    void Publish() {
        std::vector<std::string> names;
        std::string state = page_.State(paused_, warp_, names);
        hub_.PublishState(std::move(state), std::move(names));
    }

private:
    ScenarioRun& run_;
    Hub& hub_;
    PageState page_{run_};
    bool paused_ = false;
    double warp_ = 1.0;
    double target_ = 0.0;
};

bool IsLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "localhost" || address == "::1" ||
           address.rfind("127.", 0) == 0;
}

// A page of another site open in the same browser can reach a loopback server by a name of its
// own that resolves to 127.0.0.1; a loopback server answers only requests that name it by a
// loopback address.
bool HostAllowed(const httplib::Request& req, const std::string& bind) {
    if (!IsLoopback(bind))
        return true;
    std::string host = req.get_header_value("Host");
    if (host.empty())
        return false;
    if (host.front() == '[') {
        std::size_t end = host.find(']');
        host = end == std::string::npos ? host : host.substr(1, end - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopback(host);
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", message}}.dump(-1, ' ', false, json::error_handler_t::replace),
                    "application/json");
}

void Routes(httplib::Server& server, Hub& hub, ClipCache& clips, const std::string& bind) {
    server.set_pre_routing_handler([bind](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Cache-Control", "no-store");
        if (!HostAllowed(req, bind)) {
            Refuse(res, 403, "this server answers only to a loopback address");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Only the page's own files, compiled into the program: nothing is read from disk.
    server.Get(R"(/[A-Za-z0-9_.\-]*)", [](const httplib::Request& req, httplib::Response& res) {
        const WebFile* file = FindWebFile(req.path == "/" ? "/index.html" : req.path);
        if (!file) {
            Refuse(res, 404, "no such page: " + req.path);
            return;
        }
        res.set_content(reinterpret_cast<const char*>(file->data), file->size, file->type);
    });
    server.Get("/api/world", [&hub](const httplib::Request&, httplib::Response& res) {
        res.set_content(hub.World(), "application/json");
    });
    server.Get("/api/state", [&hub](const httplib::Request&, httplib::Response& res) {
        res.set_content(hub.State(), "application/json");
    });
    // Server-sent events: the radio log so far, then every new entry and state as they come.
    // Speech audio for the transmissions belongs under /api/audio/ beside these routes.
    server.Get("/api/events", [&hub](const httplib::Request&, httplib::Response& res) {
        auto cursor = std::make_shared<Hub::Cursor>();
        res.set_chunked_content_provider("text/event-stream",
                                         [&hub, cursor](std::size_t, httplib::DataSink& sink) {
                                             std::optional<std::string> news =
                                                 hub.Next(*cursor, std::chrono::milliseconds(1000));
                                             if (!news) {
                                                 sink.done();
                                                 return false;
                                             }
                                             if (news->empty())
                                                 *news = ": still here\n\n";
                                             return sink.write(news->data(), news->size());
                                         });
    });
    // The speech of one transmission, radio sound and all.
    server.Get(
        R"(/api/audio/(.*))", [&hub, &clips](const httplib::Request& req, httplib::Response& res) {
            const std::optional<std::uint64_t> seq = serve::ParseAudioName(req.matches[1].str());
            if (!seq) {
                Refuse(res, 400, "an audio clip is /api/audio/<transmission number>.wav");
                return;
            }
            std::shared_ptr<const std::string> wav = clips.Find(*seq);
            if (!wav) {
                std::optional<audio::RadioCall> call = hub.Call(*seq);
                if (!call || !audio::Spoken(*call)) {
                    Refuse(res, 404, "no spoken transmission " + std::to_string(*seq) + " (now)");
                    return;
                }
                auto made = std::make_shared<const std::string>(
                    audio::RadioClipWav(*call, audio::NoiseSeed(1, *seq)));
                if (made->empty()) {
                    Refuse(res, 503, "the speech engine (eSpeak NG) cannot start");
                    return;
                }
                clips.Keep(*seq, made);
                wav = std::move(made);
            }
            res.set_content_provider(
                wav->size(), "audio/wav",
                [wav](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(wav->data() + offset, length);
                });
        });
    server.Post(R"(/api/([a-z]+))", [&hub](const httplib::Request& req, httplib::Response& res) {
        // A JSON body also keeps other sites' pages out: a browser sends it cross-site only
        // after a preflight this server never grants.
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            Refuse(res, 400, "the body must be JSON (Content-Type: application/json)");
            return;
        }
        auto parsed = serve::ParseRequest(req.matches[1].str(), req.body, hub.Vessels());
        if (auto* refusal = std::get_if<serve::Refusal>(&parsed)) {
            Refuse(res, 400, refusal->message);
            return;
        }
        hub.Post(std::get<serve::Request>(std::move(parsed)));
        res.set_content(R"({"ok":true})", "application/json");
    });
}

}  // namespace

int ServeRun(ScenarioRun& run, const ServeOptions& options) {
    std::ostream& out = options.out ? *options.out : std::cout;
    std::ostream& err = options.err ? *options.err : std::cerr;
    Hub hub;
    ClipCache clips;
    Session session(run, hub);
    hub.SetWorld(PageState(run).World());
    run.SetTransmissionObserver(
        [&hub, seq = std::uint64_t{0}](double t, const TxRecord& tx) mutable {
            hub.PublishTx(seq, PageState::Transmission(seq, t, tx),
                          {t, tx.channel, tx.from, tx.to, tx.kind, tx.text, tx.delivered});
            ++seq;
        });
    session.Publish();

    httplib::Server server;
    // One thread per open event stream, so room for many tabs besides the requests.
    server.new_task_queue = [] { return new httplib::ThreadPool(48); };
    server.set_payload_max_length(16 * 1024);
    Routes(server, hub, clips, options.bind);
    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(options.bind);
    else if (!server.bind_to_port(options.bind, port))
        port = -1;
    if (port <= 0) {
        err << "zentrel-sim: cannot listen on " << options.bind << ":" << options.port
            << " (in use, or not an address of this machine)\n";
        run.SetTransmissionObserver(nullptr);
        return 1;
    }
    std::thread http([&server] { server.listen_after_bind(); });

    const std::string host = options.bind.find(':') != std::string::npos
                                 ? "[" + options.bind + "]"
                                 : (options.bind == "0.0.0.0" ? "127.0.0.1" : options.bind);
    out << "zentrel-sim: serving http://" << host << ":" << port << "/\n";
    if (IsLoopback(options.bind))
        out << "zentrel-sim: bound to the loopback address only; --bind ADDR to change\n";
    else
        out << "zentrel-sim: bound to " << options.bind
            << ": other machines can reach this page and fly the simulation\n";
    out << "zentrel-sim: Ctrl-C ends the run\n" << std::flush;

    gInterrupted = 0;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    session.Begin();
    auto last = Clock::now();
    auto lastPublish = last;
    while (!gInterrupted) {
        bool input = false;
        for (const serve::Request& r : hub.TakeInbox()) {
            session.Apply(r);
            input = true;
        }
        auto now = Clock::now();
        session.Keep(std::chrono::duration<double>(now - last).count());
        last = now;
        if (input || now - lastPublish >= kPublishEvery) {
            session.Publish();
            lastPublish = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    hub.Close();
    server.stop();
    http.join();
    run.SetTransmissionObserver(nullptr);
    out << "zentrel-sim: stopped at " << Transcript::Clock(run.Time()) << "\n" << std::flush;
    return 0;
}

}  // namespace zsim
