#include "sim/cli/Cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sim/cli/ModuleReport.h"
#include "sim/cli/RootCheck.h"
#include "sim/run/ScenarioRun.h"
#include "sim/scenario/Scenario.h"
#include "sim/serve/Serve.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim;

// <directory of this executable>/../<name>: the build lays out root/ and demo/ next to bin/.
std::string BesideBin(const char* name) {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return name;
    return (exe.parent_path().parent_path() / name).string();
}

struct Common {
    std::string root;  // empty: the build's root of the chosen variant
    std::string variant = "two";
    std::optional<std::uint64_t> seed;
    std::optional<double> until;
    std::string transcript;
    bool noAnnotations = false;
    std::string screens;
    std::string audio;
    std::string audioListen;
    bool verbose = false;
    bool quiet = false;
};

void AddRunOptions(CLI::App& cmd, Common& c, bool outputs) {
    cmd.add_option("--root", c.root,
                   "simulator root (Config/, Modules/); default: the build's root")
        ->check(CLI::ExistingDirectory);
    cmd.add_option("--variant", c.variant,
                   "which display module: two (with the controller module, default) or single "
                   "(the single-module build, from the build's root-single/)")
        ->check(CLI::IsMember({"two", "single"}));
    cmd.add_option("--seed", c.seed, "seed of the host's random numbers (default: the scenario's)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                std::uint64_t seed = 0;
                if (text.empty() || text[0] == '-' || !CLI::detail::lexical_cast(text, seed))
                    return "must be a whole number, 0 or more, not " + text;
                return {};
            },
            "N"));
    cmd.add_option("--until", c.until, "stop at this simulation time, seconds")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                double seconds = 0.0;
                if (!CLI::detail::lexical_cast(text, seconds) || !(seconds > 0.0) ||
                    !(seconds <= kLongestRun)) {
                    return "must be a number of seconds more than 0 and at most 864000 (10 "
                           "days), not " +
                           text;
                }
                return {};
            },
            "SECONDS"));
    if (outputs) {
        cmd.add_option("--transcript", c.transcript,
                       "write the radio transcript as JSON Lines to FILE");
        cmd.add_flag("--no-annotations", c.noAnnotations,
                     "leave the annotation events out of the transcript (in a long crowded run "
                     "they are nearly all of it)");
        cmd.add_option("--screens", c.screens,
                       "write every open display as PNG and text to DIR at snapshots and the end");
    }
    cmd.add_flag("-v,--verbose", c.verbose,
                 "also show annotation changes and what the pilots are about");
    cmd.add_flag("-q,--quiet", c.quiet, "no dialogue on standard output");
}

// Every path the user gave, made absolute against the working folder the program started in,
// before anything runs: a run works inside the simulator root, and the later runs of a process
// start there.
void ResolvePaths(Common& c) {
    c.root = Absolute(c.root);
    c.transcript = Absolute(c.transcript);
    c.screens = Absolute(c.screens);
    c.audio = Absolute(c.audio);
}

// Scenario errors go to standard error with the file, line and key, and end the program with 2.
std::optional<Scenario> Load(const std::string& path) {
    try {
        return LoadScenarioFile(path);
    } catch (const ScenarioError& e) {
        std::cerr << "zentrel-sim: " << e.what() << "\n";
        return std::nullopt;
    }
}

const char* BuildRootName(const Common& c) {
    return c.variant == "single" ? "root-single" : "root";
}

RunOptions OptionsFrom(const Common& c) {
    RunOptions o;
    o.root = c.root.empty() ? BesideBin(BuildRootName(c)) : c.root;
    o.buildRoot = BesideBin(BuildRootName(c));
    o.transcript = c.transcript;
    o.annotations = !c.noAnnotations;
    o.screens = c.screens;
    o.audio = c.audio;
    o.audioListen = c.audioListen;
    o.until = c.until;
    o.seed = c.seed;
    o.out = c.quiet ? nullptr : &std::cout;
    o.err = &std::cerr;
    o.verbose = c.verbose;
    o.progress = !c.quiet && isatty(STDOUT_FILENO) && isatty(STDERR_FILENO);
    return o;
}

// The automatic pilot speaks the two-module dialogue; the single-module build offers other
// commands and texts, so a scenario that needs it is refused there before anything runs.
bool PilotsFitVariant(const std::string& path, const Scenario& scenario, const Common& c) {
    if (c.variant != "single")
        return true;
    auto refuse = [&](int line, const std::string& vessel) {
        std::cerr << "zentrel-sim: " << path << ":" << line << ": vessel " << vessel
                  << ": pilot = \"auto\" flies the two-module dialogue only; use --variant two "
                     "or pilot = \"none\"\n";
        return false;
    };
    for (const auto& vessel : scenario.vessels) {
        if (vessel.pilot == PilotMode::Auto)
            return refuse(vessel.line, vessel.name);
    }
    for (const auto& event : scenario.events) {
        if (event.kind == EventKind::Pilot && event.pilot == PilotMode::Auto)
            return refuse(event.line, event.vessel);
    }
    return true;
}

// Warns about what in the root would leave the scenarios without radio traffic (the modules
// themselves stay silent about it). The single-module build has a configuration layout of its
// own and is not looked at.
void WarnAboutRoot(const std::vector<const Scenario*>& scenarios, const Common& c) {
    if (c.variant == "single")
        return;
    RootCheckInput input;
    input.root = c.root.empty() ? BesideBin("root") : c.root;
    input.buildRoot = BesideBin("root");
    for (const Scenario* scenario : scenarios)
        AddPlanetsOf(*scenario, input.planets);
    CheckRoot(input, std::cerr);
}

// --audio-listen names a vessel of the scenario.
bool ListenerFits(const std::string& path, const Scenario& scenario, const Common& c) {
    if (c.audioListen.empty())
        return true;
    for (const auto& vessel : scenario.vessels) {
        if (vessel.name == c.audioListen)
            return true;
    }
    std::cerr << "zentrel-sim: --audio-listen: " << path << " has no vessel " << c.audioListen
              << "\n";
    return false;
}

int RunScenario(const std::string& path, const Common& c) {
    std::optional<Scenario> scenario = Load(path);
    if (!scenario || !PilotsFitVariant(path, *scenario, c) || !ListenerFits(path, *scenario, c))
        return 2;
    WarnAboutRoot({&*scenario}, c);
    ScenarioRun run(std::move(*scenario), OptionsFrom(c));
    return run.Run();
}

// `path` with `.<stem>` put before its extension: out.jsonl and A give out.A.jsonl.
std::string WithStem(const std::string& path, const std::string& stem) {
    fs::path p(path);
    fs::path name = p.stem();
    name += "." + stem;
    name += p.extension();
    return (p.parent_path() / name).string();
}

// Several scenarios in one process, one after the other, with the display module loaded once, as
// a simulator runs the scenarios a pilot starts from its launch screen. Each scenario gets its own
// transcript and screens (docs/transcript.md), the same as when it runs alone. Every file is read
// first, so a bad one stops the program before anything runs; a run that cannot start ends the
// program with its status.
int RunScenarios(const std::vector<std::string>& paths, const Common& c) {
    if (paths.size() == 1)
        return RunScenario(paths.front(), c);
    std::vector<Scenario> scenarios;
    for (const std::string& path : paths) {
        std::optional<Scenario> scenario = Load(path);
        if (!scenario || !PilotsFitVariant(path, *scenario, c) || !ListenerFits(path, *scenario, c))
            return 2;
        scenarios.push_back(std::move(*scenario));
    }
    std::vector<const Scenario*> all;
    for (const Scenario& scenario : scenarios)
        all.push_back(&scenario);
    WarnAboutRoot(all, c);
    // One name per scenario from its file's stem; a stem given again gets -2, -3, ...
    std::vector<std::string> names;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string stem = fs::path(paths[i]).stem().string();
        int earlier = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (fs::path(paths[j]).stem().string() == stem)
                ++earlier;
        }
        names.push_back(earlier == 0 ? stem : stem + "-" + std::to_string(earlier + 1));
    }
    SessionHost host;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        RunOptions options = OptionsFrom(c);
        options.host = &host;
        if (!c.transcript.empty())
            options.transcript = WithStem(c.transcript, names[i]);
        if (!c.screens.empty())
            options.screens = (fs::path(c.screens) / names[i]).string();
        if (!c.audio.empty())
            options.audio = WithStem(c.audio, names[i]);
        if (options.out)
            *options.out << "--- " << paths[i] << "\n";
        int code = 0;
        {
            // The run ends (and leaves its world to the host) before the next one starts.
            ScenarioRun run(std::move(scenarios[i]), options);
            code = run.Run();
        }
        if (code != 0)
            return code;
    }
    return 0;
}

}  // namespace

int RunZentrelSim(int argc, char** argv) {
    CLI::App app{
        "zentrel-sim: the stand-in simulator that runs the Zentrel traffic-control modules"};
    app.set_version_flag("--version", std::string("zentrel-sim ") + ZENTREL_VERSION);
    app.require_subcommand(1);

    Common runOpts;
    std::vector<std::string> runScenarios;
    CLI::App* run = app.add_subcommand(
        "run", "run scenarios one after the other in one process, printing the radio dialogue");
    run->add_option("SCENARIO", runScenarios,
                    "scenario files (TOML); several share the loaded modules and each gets its "
                    "own transcript: FILE with the scenario's name before the extension")
        ->required();
    AddRunOptions(*run, runOpts, true);
    CLI::Option* audio = run->add_option(
        "--audio", runOpts.audio,
        "write the radio as a pilot hears it to FILE (WAV; FILE without .wav + .cues.jsonl: where "
        "each transmission starts in it)");
    run->add_option("--audio-listen", runOpts.audioListen,
                    "with --audio: only what VESSEL's radios heard")
        ->needs(audio);

    std::string checkScenario;
    Common checkOpts;
    CLI::App* check = app.add_subcommand(
        "check",
        "check a scenario file, and the simulator root it would run in, without running it");
    check->add_option("SCENARIO", checkScenario, "scenario file (TOML)")->required();
    check->add_option("--root", checkOpts.root, "simulator root (default: the build's root)")
        ->check(CLI::ExistingDirectory);

    Common playOpts;
    std::string playScenario;
    CLI::App* play = app.add_subcommand("play", "fly a scenario interactively in the terminal");
    play->add_option("SCENARIO", playScenario, "scenario file (TOML)")->required();
    AddRunOptions(*play, playOpts, true);

    Common serveOpts;
    std::string serveScenario;
    ServeOptions serveNet;
    CLI::App* serve = app.add_subcommand(
        "serve", "fly a scenario from a web page: both displays, a map and the radio log");
    serve->add_option("SCENARIO", serveScenario, "scenario file (TOML)")->required();
    serve->add_option("--port", serveNet.port, "TCP port (default 8080; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--bind", serveNet.bind,
                      "address to listen on (default 127.0.0.1: this machine only)");
    AddRunOptions(*serve, serveOpts, true);

    Common demoOpts;
    std::string demoOut = BesideBin("demo");
    CLI::App* demo = app.add_subcommand("demo", "run the bundled demo: <root>/scenarios/demo.toml");
    AddRunOptions(*demo, demoOpts, false);
    demo->add_option("--out", demoOut,
                     "where the transcript and the final screens go (default: the build's demo/)");
    bool demoAudio = false;
    demo->add_flag("--audio", demoAudio, "also write the radio as radio.wav beside the transcript");

    std::string modulesRoot = BesideBin("root");
    double modulesSeconds = 60.0;
    CLI::App* modules = app.add_subcommand(
        "modules", "load the display module into the default world and report what it offers");
    modules->add_option("--root", modulesRoot, "simulator root")->check(CLI::ExistingDirectory);
    modules->add_option("--seconds", modulesSeconds, "simulation seconds to run")
        ->check(CLI::PositiveNumber);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    ResolvePaths(runOpts);
    ResolvePaths(checkOpts);
    ResolvePaths(serveOpts);
    ResolvePaths(playOpts);
    ResolvePaths(demoOpts);
    demoOut = Absolute(demoOut);
    // Only what runs a world stops at a signal by itself; check and modules end at once.
    if (*run || *demo || *play)
        CatchStopSignals();
    if (*run)
        return RunScenarios(runScenarios, runOpts);
    if (*check) {
        std::optional<Scenario> s = Load(checkScenario);
        if (!s)
            return 2;
        WarnAboutRoot({&*s}, checkOpts);
        std::cout << checkScenario << ": ok (" << s->bodies.size() << " bodies, " << s->bases.size()
                  << " bases, " << s->vessels.size() << " vessels, " << s->events.size()
                  << " events)\n";
        return 0;
    }
    if (*demo) {
        std::error_code error;
        fs::create_directories(demoOut, error);
        if (error) {
            std::cerr << "zentrel-sim: cannot make " << demoOut << ": " << error.message() << "\n";
            return 2;
        }
        demoOpts.transcript = (fs::path(demoOut) / "transcript.jsonl").string();
        demoOpts.screens = (fs::path(demoOut) / "screens").string();
        if (demoAudio)
            demoOpts.audio = (fs::path(demoOut) / "radio.wav").string();
        fs::remove_all(demoOpts.screens, error);
        std::string root = demoOpts.root.empty() ? BesideBin("root") : demoOpts.root;
        int code = RunScenario((fs::path(root) / "scenarios" / "demo.toml").string(), demoOpts);
        if (code == 0 && !demoOpts.quiet) {
            std::cout << "transcript: " << demoOpts.transcript
                      << "\nscreens:    " << demoOpts.screens << "\n";
            if (demoAudio)
                std::cout << "radio:      " << demoOpts.audio << "\n";
        }
        return code;
    }
    if (*modules) {
        zsim::ModuleReportOptions options;
        options.root = modulesRoot;
        options.seconds = modulesSeconds;
        return zsim::RunModuleReport(options, std::cout, std::cerr);
    }
    if (*serve) {
        std::optional<Scenario> s = Load(serveScenario);
        if (!s || !PilotsFitVariant(serveScenario, *s, serveOpts))
            return 2;
        WarnAboutRoot({&*s}, serveOpts);
        RunOptions o = OptionsFrom(serveOpts);
        o.progress = false;  // the page shows the time
        ScenarioRun session(std::move(*s), o);
        if (!session.Start())
            return 1;
        serveNet.out = &std::cout;
        serveNet.err = &std::cerr;
        int code = ServeRun(session, serveNet);
        session.Finish();
        return code;
    }
    if (*play) {
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::cerr << "zentrel-sim: play needs a terminal\n";
            return 2;
        }
        std::optional<Scenario> s = Load(playScenario);
        if (!s || !PilotsFitVariant(playScenario, *s, playOpts))
            return 2;
        WarnAboutRoot({&*s}, playOpts);
        RunOptions o = OptionsFrom(playOpts);
        o.out = nullptr;  // the dialogue goes to the terminal panel
        o.progress = false;
        ScenarioRun session(std::move(*s), o);
        if (!session.Start())
            return 1;
        int code = PlayRun(session);
        session.Finish();
        return code == 0 && session.WriteFailed() ? 1 : code;
    }
    return 2;
}
