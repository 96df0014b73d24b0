// Threads: the modules and the stand-in host are single-threaded by contract (every callback on
// the simulator's thread), so only the thread that called ServeRun touches the run. The HTTP
// handlers run on the server's pool and never call into the simulation: they check a request
// (sim/serve/Requests.h), put it in the Hub's inbox and answer; the simulation thread takes the
// inbox between steps, applies it, and publishes what the page shows (the state as JSON text,
// the radio log entries) back into the Hub. Everything in the Hub is guarded by its mutex; the
// event streams wait on its condition variable.
#include "sim/serve/Serve.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include "sim/Base.h"
#include "sim/Body.h"
#include "sim/Display.h"
#include "sim/NavTransmitter.h"
#include "sim/Vessel.h"
#include "sim/product/Geodesy.h"
#include "sim/product/ScenarioRun.h"
#include "sim/product/ScreenCapture.h"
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
constexpr auto kPublishEvery = std::chrono::milliseconds(100);
constexpr auto kStepSlice = std::chrono::milliseconds(50);

// Texts from the modules are not promised to be UTF-8; a stray byte becomes U+FFFD rather
// than an exception on the simulation thread.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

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
    void PublishTx(json entry) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            entry["seq"] = nextSeq_;
            log_.push_back({nextSeq_++, Dump(entry)});
            while (log_.size() > kLogKept)
                log_.pop_front();
        }
        changed_.notify_all();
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
    std::uint64_t nextSeq_ = 0;
    std::deque<serve::Request> inbox_;
    bool closing_ = false;
};

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

json DisplayJson(const zsim::Display& display, CachedCapture& cache) {
    const ScreenImage& s = CaptureDisplayCached(display, cache);
    json d = {{"display", display.Index() + 1},
              {"open", display.IsOpen()},
              {"mode", s.mode},
              {"width", s.width},
              {"height", s.height},
              {"charWidth", s.charWidth},
              {"charHeight", s.charHeight},
              {"columns", s.columns},
              {"rows", s.rows},
              {"labels", s.labels}};
    // Each row as its text and runs of one colour: [first column, count, colour].
    json rows = json::array(), colours = json::array();
    for (int r = 0; r < s.rows; ++r) {
        std::string text;
        json runs = json::array();
        for (int c = 0; c < s.columns; ++c) {
            const ScreenCell& cell = s.At(r, c);
            char ch = cell.ch == '\0' ? ' ' : cell.ch;
            // Control and high bytes would not survive as JSON text; the page shows a blank.
            text += (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
                        ? ' '
                        : ch;
            if (ch == ' ')
                continue;
            std::string colour = Hex(cell.colour);
            if (!runs.empty() && runs.back()[2] == colour &&
                runs.back()[0].get<int>() + runs.back()[1].get<int>() == c) {
                runs.back()[1] = runs.back()[1].get<int>() + 1;
            } else {
                runs.push_back({c, 1, colour});
            }
        }
        rows.push_back(std::move(text));
        colours.push_back(std::move(runs));
    }
    d["text"] = std::move(rows);
    d["colours"] = std::move(colours);
    json lines = json::array();
    for (const ScreenLine& l : s.lines)
        lines.push_back({l.x0, l.y0, l.x1, l.y1, Hex(l.colour)});
    d["lines"] = std::move(lines);
    return d;
}

json VesselJson(ScenarioRun& run, const zsim::Vessel& v) {
    const VesselState& st = v.State();
    AutoPilot* pilot = run.Pilot(v);
    json j = {{"name", v.Name()},
              {"body", st.body ? st.body->Name() : ""},
              {"lat", Degrees(st.lat)},
              {"lng", Degrees(st.lng)},
              {"alt", st.alt},
              {"heading", Degrees(st.heading)},
              {"airspeed", st.airspeed},
              {"landed", st.status == FLIGHTSTATUS_LANDED},
              {"base", st.base ? json(st.base->Name()) : json()},
              {"pad", st.base ? json(st.pad + 1) : json()},
              {"pilot", pilot ? json(pilot->PhaseName()) : json()},
              {"focusable", v.EnableFocus()}};
    return j;
}

// The COM radios live in the display module; the host learns their frequencies only from what
// the Comms Radio display shows ("COM1: 118.00 MHz").
void ReadComs(const json& display, json& panel) {
    static const std::regex kCom(R"(COM([12]):\s*([0-9]+\.[0-9]+)\s*MHz)");
    for (const auto& row : display["text"]) {
        std::smatch m;
        const std::string& text = row.get_ref<const std::string&>();
        if (std::regex_search(text, m, kCom))
            panel["com" + m[1].str()] = m[2].str();
    }
}

json WorldJson(ScenarioRun& run) {
    json bases = json::array(), bodies = json::array();
    for (const zsim::Body* body : run.World().Bodies()) {
        bodies.push_back({{"name", body->Name()}, {"radius", body->Radius()}});
        for (const zsim::Base* base : body->Bases()) {
            json pads = json::array();
            for (int p = 0; p < base->PadCount(); ++p)
                pads.push_back({Degrees(base->PadAt(p).lat), Degrees(base->PadAt(p).lng)});
            bases.push_back({{"name", base->Name()},
                             {"body", body->Name()},
                             {"lat", Degrees(base->Lat())},
                             {"lng", Degrees(base->Lng())},
                             {"radius", base->Radius()},
                             {"pads", std::move(pads)}});
        }
    }
    return {{"bodies", std::move(bodies)}, {"bases", std::move(bases)}};
}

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
        zsim::Vessel* v = r.vessel.empty() ? Focus() : run_.World().FindVessel(r.vessel);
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
                if (v->EnableFocus() && run_.SetFocus(*v)) {
                    captures_[0] = {};
                    captures_[1] = {};
                }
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
        zsim::Vessel* focus = Focus();
        json vessels = json::array();
        std::vector<std::string> names;
        for (const zsim::Vessel* v : run_.World().Vessels()) {
            vessels.push_back(VesselJson(run_, *v));
            names.push_back(v->Name());
        }
        json state = {{"time", run_.Time()},
                      {"clock", Transcript::Clock(run_.Time())},
                      {"paused", paused_},
                      {"warp", warp_},
                      {"over", run_.Over()},
                      {"endReason", run_.EndReason()},
                      {"focus", focus ? json(focus->Name()) : json()},
                      {"vessels", std::move(vessels)}};
        if (focus) {
            json displays = json::array();
            json panel = {{"com1", nullptr}, {"com2", nullptr}};
            for (int i = 0; i < 2; ++i) {
                displays.push_back(DisplayJson(focus->GetDisplay(i), captures_[i]));
                ReadComs(displays.back(), panel);
            }
            json nav = json::array();
            for (int r = 0; r < focus->NavReceiverCount(); ++r)
                nav.push_back(MHzFromChannel(focus->NavChannel(r)));
            panel["nav"] = std::move(nav);
            panel["xpdr"] = focus->Transponder()
                                ? json(MHzFromChannel(focus->Transponder()->Channel()))
                                : json();
            state["displays"] = std::move(displays);
            state["panel"] = std::move(panel);
            state["annotation"] = run_.World().AnnotationTextOf(*focus);
        }
        hub_.PublishState(Dump(state), std::move(names));
    }

    zsim::Vessel* Focus() {
        zsim::Vessel* v = run_.World().Focus();
        if (!v && !run_.World().Vessels().empty())
            v = run_.World().Vessels().front();
        return v;
    }

private:
    ScenarioRun& run_;
    Hub& hub_;
    CachedCapture captures_[2];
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
    res.set_content(Dump(json{{"error", message}}), "application/json");
}

void Routes(httplib::Server& server, Hub& hub, const std::string& bind) {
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
    Session session(run, hub);
    hub.SetWorld(Dump(WorldJson(run)));
    run.SetTransmissionObserver([&hub](double t, const TxRecord& tx) {
        hub.PublishTx({{"time", t},
                       {"clock", Transcript::Clock(t)},
                       {"channel", tx.channel},
                       {"mhz", tx.mhz},
                       {"from", tx.from ? json(*tx.from) : json()},
                       {"to", tx.to ? json(*tx.to) : json()},
                       {"kind", tx.kind},
                       {"text", tx.text},
                       {"delivered", tx.delivered},
                       {"codes", tx.codes}});
    });
    session.Publish();

    httplib::Server server;
    // One thread per open event stream, so room for many tabs besides the requests.
    server.new_task_queue = [] { return new httplib::ThreadPool(48); };
    server.set_payload_max_length(16 * 1024);
    Routes(server, hub, options.bind);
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
