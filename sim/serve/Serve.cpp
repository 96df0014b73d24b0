// Threads: the modules and the stand-in host are single-threaded by contract (every callback on
// the simulator's thread), so only the thread that called ServeScenario touches the run. It
// takes the page's checked input from the server between steps, applies it, and hands the server
// what the page shows (the state as JSON text, the radio log entries); the server's threads
// never call into the simulation (sim/serve/CockpitServer.h).
#include "sim/serve/Serve.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "sim/audio/RadioClip.h"
#include "sim/audio/RadioSound.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/Vessel.h"
#include "sim/run/ScenarioRun.h"
#include "sim/run/SessionHost.h"
#include "sim/serve/CockpitServer.h"
#include "sim/serve/PageState.h"
#include "sim/serve/RequestGate.h"

namespace zsim {

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) {
    gInterrupted = 1;
}

constexpr auto kPublishEvery = std::chrono::milliseconds(100);
constexpr auto kStepSlice = std::chrono::milliseconds(50);
// The longest wait between two looks at the inbox and the clock.
constexpr auto kIdleWait = std::chrono::milliseconds(10);

// The simulation thread's side of one run: input applied, time kept, state published.
class Session {
public:
    // Hands every transmission of the run to the server as it comes (and hears the ones
    // addressed to a vessel for its guidance) while the session lasts.
    Session(ScenarioRun& run, serve::CockpitServer& server) : run_(run), server_(server) {
        run_.SetTransmissionObserver(
            [this, seq = std::uint64_t{0}](double t, const TxRecord& tx) mutable {
                page_.Heard(tx);
                server_.PublishTx(seq, PageState::Transmission(seq, t, tx),
                                  {t, tx.channel, tx.from, tx.to, tx.kind, tx.text, tx.delivered});
                ++seq;
            });
    }
    ~Session() { run_.SetTransmissionObserver(nullptr); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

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
        if (r.kind == Kind::End) {
            run_.Stop("ended from the page");
            return;
        }
        // The vessel was checked against the published state; it may have gone since.
        zsim::Vessel* v = r.vessel.empty() ? page_.Focus() : run_.World().FindVessel(r.vessel);
        if (!v || run_.Over())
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
            case Kind::Hover:
                Fly(*v, r);
                break;
            case Kind::Say:
                Say(*v, r);
                break;
            default:
                break;
        }
    }

    // Steps the run up to where real time (times the acceleration) says it should be; a slow
    // machine never makes the simulation rush to catch up. At most a slice of wall time per
    // call, so that input, the published state and Ctrl-C never wait behind a long catch-up.
    // Returns how long the loop may wait before the next step is due: nothing while the run is
    // behind, so that a run which cannot keep its acceleration loses no time asleep.
    Clock::duration Keep(double wallSeconds) {
        if (paused_ || run_.Over())
            return kIdleWait;
        target_ = std::min(target_ + wallSeconds * warp_, run_.Time() + 2.0 * warp_);
        const auto until = Clock::now() + kStepSlice;
        while (!run_.Over() && run_.Time() < target_ && Clock::now() < until)
            run_.Advance();
        if (run_.Over())
            return kIdleWait;
        const double ahead = (run_.Time() - target_) / warp_;  // wall seconds
        if (ahead <= 0.0)
            return Clock::duration::zero();
        return std::min<Clock::duration>(kIdleWait, std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(ahead)));
    }

    void Publish() {
        std::vector<std::string> names;
        std::string state = page_.State(paused_, warp_, names);
        server_.PublishState(state, std::move(names));
    }

private:
    // Push-to-talk: recognised here, on the simulation thread, since what may be said is what
    // the display offers at this moment (the run waits the recogniser's few tenths of a second).
    void Say(zsim::Vessel& v, const serve::Request& r) {
        std::vector<std::int16_t> samples;
        int rate = 0;
        std::string error;
        audio::Understood u;
        if (audio::ReadSoundBytes(r.recording, samples, rate, error))
            u = run_.Say(v, r.display, samples, rate);
        else
            u.why = error;
        page_.Said(u);
    }

    // Flying by hand takes over from the automatic pilot, as at the terminal.
    void Fly(zsim::Vessel& v, const serve::Request& r) {
        run_.SetPilot(v, false);
        FlightDriver* driver = run_.Driver(v);
        if (!driver)
            return;
        FlightTargets& t = driver->Targets();
        if (r.kind == serve::Request::Kind::Land) {
            t.alt = 0;
            t.speed = 0;
        } else if (r.kind == serve::Request::Kind::Hover) {
            t.speed = 0;
        } else {
            if (r.heading)
                t.heading = WrapHeading(Radians(*r.heading));
            if (r.speed)
                t.speed = *r.speed;
            if (r.alt)
                t.alt = *r.alt;
        }
    }

    ScenarioRun& run_;
    serve::CockpitServer& server_;
    PageState page_{run_};
    bool paused_ = false;
    double warp_ = 1.0;
    double target_ = run_.Time();
};

// A run's identity: the page starts afresh when the one it reconnects to has another.
std::string NewRunId() {
    std::random_device random;
    const unsigned long long id = (static_cast<unsigned long long>(random()) << 32) ^
                                  static_cast<unsigned long long>(random());
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", id);
    return text;
}

// The output of run `number` (from 1): the first run's own, later ones beside it.
std::string NumberedFile(const std::string& path, int number) {
    if (path.empty() || number == 1)
        return path;
    std::filesystem::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(number) + p.extension().string()))
        .string();
}

std::string NumberedFolder(const std::string& path, int number) {
    if (path.empty() || number == 1)
        return path;
    return (std::filesystem::path(path) / ("run-" + std::to_string(number))).string();
}

// One run of the scenario served, started and announced to the server.
std::unique_ptr<ScenarioRun> StartRun(const Scenario& scenario, RunOptions options, int number,
                                      serve::CockpitServer& server) {
    options.transcript = NumberedFile(options.transcript, number);
    options.screens = NumberedFolder(options.screens, number);
    auto run = std::make_unique<ScenarioRun>(scenario, options);
    if (!run->Start())
        return nullptr;
    server.NewRun(NewRunId(), PageState(*run).World());
    return run;
}

std::string SpeakClip(const audio::RadioCall& call, std::uint64_t seq) {
    return audio::RadioClipWav(call, audio::NoiseSeed(1, seq));
}

// Each connection is a file descriptor: room for the server's bound of them besides the run's
// own files, where the hard limit allows it.
void RoomForConnections(std::size_t connections) {
    rlimit limit{};
    const rlim_t wanted = static_cast<rlim_t>(connections + 256);
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void Announce(std::ostream& out, const ServeOptions& options, int port) {
    const std::string host = options.bind.find(':') != std::string::npos
                                 ? "[" + options.bind + "]"
                                 : (options.bind == "0.0.0.0" ? "127.0.0.1" : options.bind);
    out << "zentrel-sim: serving http://" << host << ":" << port << "/\n";
    if (serve::LoopbackAddress(options.bind))
        out << "zentrel-sim: bound to the loopback address only; --bind ADDR to change\n";
    else
        out << "zentrel-sim: bound to " << options.bind
            << ": other machines can reach this page and fly the simulation\n";
    out << "zentrel-sim: Ctrl-C ends the run\n" << std::flush;
}

}  // namespace

int ServeScenario(const Scenario& scenario, const RunOptions& options, const ServeOptions& serve) {
    std::ostream& out = serve.out ? *serve.out : std::cout;
    std::ostream& err = serve.err ? *serve.err : std::cerr;
    const serve::ServerLimits limits;
    RoomForConnections(limits.maxConnections);
    serve::CockpitServer server(serve::LoopbackAddress(serve.bind), limits, SpeakClip);
    const std::string failure = server.Listen(serve.bind, serve.port);
    if (!failure.empty()) {
        err << "zentrel-sim: cannot listen on " << serve.bind << ":" << serve.port << ": "
            << failure << "\n";
        return 2;
    }
    // The runs one after another share the loaded modules, as in one simulator session.
    SessionHost host;
    RunOptions runOptions = options;
    runOptions.host = &host;
    runOptions.pilotsEndRun = false;
    int number = 1;
    std::unique_ptr<ScenarioRun> run = StartRun(scenario, runOptions, number, server);
    if (!run)
        return 1;
    auto session = std::make_unique<Session>(*run, server);
    session->Publish();
    server.Start();
    Announce(out, serve, server.Port());

    gInterrupted = 0;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    bool writeFailed = false;
    auto last = Clock::now();
    auto lastPublish = last;
    while (!gInterrupted) {
        bool input = false, restart = false;
        for (const serve::Request& r : server.TakeInbox()) {
            input = true;
            if (r.kind == serve::Request::Kind::Restart)
                restart = true;
            else if (!restart)
                session->Apply(r);
        }
        if (restart) {
            session.reset();
            run->Finish();
            writeFailed = writeFailed || run->WriteFailed();
            run.reset();
            run = StartRun(scenario, runOptions, ++number, server);
            if (!run)
                break;
            session = std::make_unique<Session>(*run, server);
            out << "zentrel-sim: run " << number << " started from the page\n" << std::flush;
        }
        auto now = Clock::now();
        const Clock::duration wait =
            session->Keep(std::chrono::duration<double>(now - last).count());
        last = now;
        if (input || now - lastPublish >= kPublishEvery) {
            session->Publish();
            lastPublish = now;
        }
        if (wait > Clock::duration::zero())
            std::this_thread::sleep_for(wait);
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    server.Stop();
    if (!run)
        return 1;
    out << "zentrel-sim: stopped at " << Transcript::Clock(run->Time()) << "\n" << std::flush;
    session.reset();
    run->Finish();
    return writeFailed || run->WriteFailed() ? 1 : 0;
}

}  // namespace zsim
