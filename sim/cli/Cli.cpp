#include "sim/cli/Cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/cli/ModuleReport.h"
#include "sim/cli/RootCheck.h"
#include "sim/play/Play.h"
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
    std::string root;          // empty: the build's root of the chosen variant
    std::string installation;  // a simulator installation whose world the scenario runs in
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
    cmd.add_option("--installation", c.installation,
                   "take the bodies and bases from this simulator installation (the folder "
                   "holding its Config/), as a scenario's [world] table does")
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
    c.installation = Absolute(c.installation);
    c.transcript = Absolute(c.transcript);
    c.screens = Absolute(c.screens);
    c.audio = Absolute(c.audio);
}

// Scenario errors go to standard error with the file, line and key, and end the program with 2.
std::optional<Scenario> Load(const std::string& path, const Common& c) {
    try {
        ScenarioOptions options;
        options.installation = c.installation;
        return LoadScenarioFile(path, options);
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
        AddWorldOf(*scenario, input);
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
    std::optional<Scenario> scenario = Load(path, c);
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
        std::optional<Scenario> scenario = Load(path, c);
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

// ---- the subcommands ---------------------------------------------------------------------------
// Each declares its options on its own CLI11 subcommand and gives back what runs it once the
// command line is parsed (relative paths are made absolute first); kSubcommands below lists them
// in the order --help shows them.

using Action = std::function<int()>;

Action DeclareRun(CLI::App& cmd) {
    struct Args {
        Common common;
        std::vector<std::string> scenarios;
    };
    auto a = std::make_shared<Args>();
    cmd.add_option("SCENARIO", a->scenarios,
                   "scenario files (TOML); several share the loaded modules and each gets its "
                   "own transcript: FILE with the scenario's name before the extension")
        ->required();
    AddRunOptions(cmd, a->common, true);
    CLI::Option* audio = cmd.add_option(
        "--audio", a->common.audio,
        "write the radio as a pilot hears it to FILE (WAV; FILE without .wav + .cues.jsonl: where "
        "each transmission starts in it)");
    cmd.add_option("--audio-listen", a->common.audioListen,
                   "with --audio: only what VESSEL's radios heard")
        ->needs(audio);
    return [a] {
        ResolvePaths(a->common);
        return RunScenarios(a->scenarios, a->common);
    };
}

Action DeclareCheck(CLI::App& cmd) {
    struct Args {
        Common common;
        std::string scenario;
    };
    auto a = std::make_shared<Args>();
    cmd.add_option("SCENARIO", a->scenario, "scenario file (TOML)")->required();
    cmd.add_option("--root", a->common.root, "simulator root (default: the build's root)")
        ->check(CLI::ExistingDirectory);
    cmd.add_option("--installation", a->common.installation,
                   "take the bodies and bases from this simulator installation")
        ->check(CLI::ExistingDirectory);
    return [a] {
        ResolvePaths(a->common);
        std::optional<Scenario> s = Load(a->scenario, a->common);
        if (!s)
            return 2;
        WarnAboutRoot({&*s}, a->common);
        std::cout << a->scenario << ": ok (" << s->bodies.size() << " bodies, " << s->bases.size()
                  << " bases, " << s->vessels.size() << " vessels, " << s->events.size()
                  << " events)\n";
        return 0;
    };
}

// The scenario of a front end that drives the run itself (play, serve), loaded and checked;
// nullopt, the reason said, when it cannot run.
std::optional<Scenario> LoadForFrontEnd(const std::string& path, const Common& c) {
    std::optional<Scenario> s = Load(path, c);
    if (!s || !PilotsFitVariant(path, *s, c))
        return std::nullopt;
    WarnAboutRoot({&*s}, c);
    return s;
}

RunOptions FrontEndOptions(const Common& c) {
    RunOptions o = OptionsFrom(c);
    o.progress = false;  // the front end shows the time
    return o;
}

// A session for a front end that drives one run itself (play): the scenario loaded and checked,
// the run started. Null, with `code` set, when it cannot start.
std::unique_ptr<ScenarioRun> StartSession(const std::string& path, const Common& c, int& code) {
    std::optional<Scenario> s = LoadForFrontEnd(path, c);
    if (!s) {
        code = 2;
        return nullptr;
    }
    RunOptions o = FrontEndOptions(c);
    auto session = std::make_unique<ScenarioRun>(std::move(*s), o);
    if (!session->Start()) {
        code = 1;
        return nullptr;
    }
    return session;
}

Action DeclarePlay(CLI::App& cmd) {
    struct Args {
        Common common;
        std::string scenario;
    };
    auto a = std::make_shared<Args>();
    cmd.add_option("SCENARIO", a->scenario, "scenario file (TOML)")->required();
    AddRunOptions(cmd, a->common, true);
    return [a] {
        ResolvePaths(a->common);
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::cerr << "zentrel-sim: play needs a terminal\n";
            return 2;
        }
        a->common.quiet = true;  // the dialogue goes to the terminal panel
        int code = 0;
        std::unique_ptr<ScenarioRun> session = StartSession(a->scenario, a->common, code);
        if (!session)
            return code;
        code = PlayRun(*session);
        session->Finish();
        return code == 0 && session->WriteFailed() ? 1 : code;
    };
}

Action DeclareServe(CLI::App& cmd) {
    struct Args {
        Common common;
        std::string scenario;
        ServeOptions net;
    };
    auto a = std::make_shared<Args>();
    cmd.add_option("SCENARIO", a->scenario, "scenario file (TOML)")->required();
    cmd.add_option("--port", a->net.port, "TCP port (default 8080; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    cmd.add_option("--bind", a->net.bind,
                   "address to listen on (default 127.0.0.1: this machine only)");
    AddRunOptions(cmd, a->common, true);
    // Serve starts and ends its runs itself: the page can start the scenario again.
    return [a] {
        ResolvePaths(a->common);
        std::optional<Scenario> s = LoadForFrontEnd(a->scenario, a->common);
        if (!s)
            return 2;
        a->net.out = &std::cout;
        a->net.err = &std::cerr;
        return ServeScenario(*s, FrontEndOptions(a->common), a->net);
    };
}

Action DeclareDemo(CLI::App& cmd) {
    struct Args {
        Common common;
        std::string out = BesideBin("demo");
        bool audio = false;
    };
    auto a = std::make_shared<Args>();
    AddRunOptions(cmd, a->common, false);
    cmd.add_option("--out", a->out,
                   "where the transcript and the final screens go (default: the build's demo/)");
    cmd.add_flag("--audio", a->audio, "also write the radio as radio.wav beside the transcript");
    return [a] {
        Common& c = a->common;
        ResolvePaths(c);
        const std::string out = Absolute(a->out);
        std::error_code error;
        fs::create_directories(out, error);
        if (error) {
            std::cerr << "zentrel-sim: cannot make " << out << ": " << error.message() << "\n";
            return 2;
        }
        c.transcript = (fs::path(out) / "transcript.jsonl").string();
        c.screens = (fs::path(out) / "screens").string();
        if (a->audio)
            c.audio = (fs::path(out) / "radio.wav").string();
        fs::remove_all(c.screens, error);
        std::string root = c.root.empty() ? BesideBin("root") : c.root;
        int code = RunScenario((fs::path(root) / "scenarios" / "demo.toml").string(), c);
        if (code == 0 && !c.quiet) {
            std::cout << "transcript: " << c.transcript << "\nscreens:    " << c.screens << "\n";
            if (a->audio)
                std::cout << "radio:      " << c.audio << "\n";
        }
        return code;
    };
}

Action DeclareModules(CLI::App& cmd) {
    auto options = std::make_shared<ModuleReportOptions>();
    options->root = BesideBin("root");
    options->seconds = 60.0;
    cmd.add_option("--root", options->root, "simulator root")->check(CLI::ExistingDirectory);
    cmd.add_option("--seconds", options->seconds, "simulation seconds to run")
        ->check(CLI::PositiveNumber);
    return [options] { return RunModuleReport(*options, std::cout, std::cerr); };
}

struct Subcommand {
    const char* name;
    const char* description;
    // It runs a world, so SIGINT, SIGTERM and SIGPIPE stop it as if it had ended (serve has
    // its own way of stopping; check and modules end at once).
    bool stopsAtSignals;
    Action (*declare)(CLI::App& cmd);
};

const Subcommand kSubcommands[] = {
    {"run", "run scenarios one after the other in one process, printing the radio dialogue", true,
     DeclareRun},
    {"check", "check a scenario file, and the simulator root it would run in, without running it",
     false, DeclareCheck},
    {"play", "fly a scenario interactively in the terminal", true, DeclarePlay},
    {"serve", "fly a scenario from a web page: both displays, a map and the radio log", false,
     DeclareServe},
    {"demo", "run the bundled demo: <root>/scenarios/demo.toml", true, DeclareDemo},
    {"modules", "load the display module into the default world and report what it offers", false,
     DeclareModules},
};

}  // namespace

std::vector<std::string> ZentrelSimSubcommands() {
    std::vector<std::string> names;
    for (const Subcommand& s : kSubcommands)
        names.emplace_back(s.name);
    return names;
}

int RunZentrelSim(int argc, char** argv) {
    CLI::App app{
        "zentrel-sim: the stand-in simulator that runs the Zentrel traffic-control modules"};
    app.set_version_flag("--version", std::string("zentrel-sim ") + ZENTREL_VERSION);
    app.require_subcommand(1);
    std::vector<std::pair<CLI::App*, Action>> actions;
    for (const Subcommand& s : kSubcommands) {
        CLI::App* cmd = app.add_subcommand(s.name, s.description);
        actions.emplace_back(cmd, s.declare(*cmd));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!*actions[i].first)
            continue;
        if (kSubcommands[i].stopsAtSignals)
            CatchStopSignals();
        return actions[i].second();
    }
    return 2;
}
