// zentrel-sim as a user runs it: the program on scenario files with the real modules in the
// bundled root, its exit status, its transcript and its pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim/cli/Cli.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

using Result = zsim::test::ShellResult;
using zsim::test::Shell;

std::string Sim() {
    return std::string("'") + ZENTREL_SIM + "'";
}

// Outputs of this process: ctest runs every test in its own process, in parallel. They are
// removed at the end unless a test failed.
fs::path OutRoot() {
    return zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "run");
}

fs::path OutDir(const std::string& name) {
    return zsim::test::FreshDir(OutRoot() / name);
}

const auto* const kCleanup =
    ::testing::AddGlobalTestEnvironment(new zsim::test::RemoveWhenPassed(OutRoot()));

std::string Write(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
}

std::vector<Json> ReadTranscript(const fs::path& path) {
    std::vector<Json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        events.push_back(Json::parse(line));
    return events;
}

TEST(ZentrelSim, HelpAndVersion) {
    Result help = Shell(Sim() + " --help");
    EXPECT_EQ(help.status, 0);
    // Every subcommand of the table is listed and has its own help; an unknown option is a usage
    // error.
    for (const std::string& command : ZentrelSimSubcommands()) {
        EXPECT_THAT(help.out, HasSubstr("\n  " + command + " "));
        Result own = Shell(Sim() + " " + command + " --help");
        EXPECT_EQ(own.status, 0) << command;
        EXPECT_THAT(own.out, HasSubstr(command)) << command;
        EXPECT_EQ(Shell(Sim() + " " + command + " --frobnicate").status, 2) << command;
    }
    Result version = Shell(Sim() + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr("zentrel-sim "));
    EXPECT_EQ(Shell(Sim() + " frobnicate").status, 2);
    EXPECT_EQ(Shell(Sim() + " run").status, 2);
}

TEST(ZentrelSim, ScenarioErrorsExitWithTwoBeforeAnythingRuns) {
    fs::path dir = OutDir("errors");
    std::string bad = Write(dir / "bad.toml",
                            "[simulation]\nstep = 0.02\n\n[[vessel]]\nname = \"V\"\nspeeed = 3\n");
    for (const char* command : {" check ", " run "}) {
        Result r = Shell(Sim() + command + bad + " --transcript " + (dir / "t.jsonl").string());
        if (std::string(command) == " check ")
            r = Shell(Sim() + command + bad);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_THAT(r.out, HasSubstr(bad + ":6: vessel[1].speeed: unknown key"));
    }
    EXPECT_FALSE(fs::exists(dir / "t.jsonl"));
    Result missing = Shell(Sim() + " check " + (dir / "none.toml").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.out, HasSubstr("none.toml: cannot be read"));
    Result good = Shell(Sim() + " check " + std::string(ZENTREL_ROOT_DIR) + "/scenarios/demo.toml");
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_THAT(good.out, HasSubstr(": ok ("));
}

// The bundled demo, run twice: the dialogue from boot to the approach to the second base, in
// order, and the same transcript both times.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(OutDir("demo"));
        for (int i = 0; i < 2; ++i) {
            fs::path transcript = *dir_ / ("transcript" + std::to_string(i) + ".jsonl");
            Result r = Shell(Sim() + " run " + std::string(ZENTREL_ROOT_DIR) +
                             "/scenarios/demo.toml --transcript " + transcript.string() +
                             (i == 0 ? " --screens " + (*dir_ / "screens").string() : "") + " > " +
                             (*dir_ / ("out" + std::to_string(i) + ".txt")).string());
            status_[i] = r.status;
        }
    }
    static void TearDownTestSuite() { delete dir_; }

    static std::vector<Json> Events(int i) {
        return ReadTranscript(*dir_ / ("transcript" + std::to_string(i) + ".jsonl"));
    }

    static fs::path* dir_;
    static int status_[2];
};
fs::path* Demo::dir_ = nullptr;
int Demo::status_[2] = {-1, -1};

TEST_F(Demo, RunsTheWholeDialogueInOrder) {
    ASSERT_EQ(status_[0], 0);
    std::vector<Json> events = Events(0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "end");
    EXPECT_EQ(events.back()["reason"], "every automatic pilot is done");

    // Each milestone after the one before it.
    struct Milestone {
        const char* ev;
        const char* field;
        const char* fragment;
    };
    const Milestone order[] = {
        {"state", "state", "Booting"},
        {"state", "state", "Communicating"},
        {"tx", "text", "Alpha_TWR - This is GL-01"},
        {"tx", "text", "Alpha_TWR - Roger GL-01"},
        {"tx", "text", "GL-01 - Request Approach to Alpha"},
        {"tx", "text", "Permission for approach granted."},
        {"tx", "text", "Please turn heading"},
        {"tx", "text", "You are cleared for Approach to Landing Pad 1."},
        {"tx", "text", "You are cleared for Landing on Pad 1."},
        {"tx", "text", "GL-01 Please hold position."},
        {"tx", "text", "GL-01 Please initiate touchdown procedures"},
        {"flight", "status", "landed"},
        {"tx", "text", "GL-01 Touchdown. Please initiate engine shutdown."},
        {"tx", "text", "GL-01 Contact ground for further assitance."},
        {"tx", "text", "Alpha_GND - Roger GL-01"},
        {"tx", "text", "Alpha_GND - GL-01 Roger. Signing Off."},
        {"tx", "text", "Alpha_TWR - Welcome back GL-01"},
        {"tx", "text", "GL-01 - Request Clearance to Bravo"},
        {"tx", "text", "Permission to Bravo granted."},
        {"tx", "text", "GL-01 Plase take-off and hold at 500."},
        {"flight", "status", "airborne"},
        {"tx", "text", "GL-01 Please proceed to Bravo on own navigation."},
        {"tx", "text", "Alpha_TWR - GL-01 Roger. Signing Off."},
        {"tx", "text", "Bravo_TWR - Roger GL-01"},
        {"tx", "text", "GL-01 - Request Approach to Bravo"},
        {"tx", "text", "You are cleared for Approach to Landing Pad 2."},
    };
    size_t at = 0;
    for (const Milestone& m : order) {
        bool found = false;
        for (; at < events.size() && !found; ++at) {
            const Json& e = events[at];
            found = e["ev"] == m.ev && e.contains(m.field) && e[m.field].is_string() &&
                    e[m.field].get<std::string>().find(m.fragment) != std::string::npos;
        }
        EXPECT_TRUE(found) << "not found in order: " << m.ev << " " << m.fragment;
    }
    // The landing at Alpha was on pad 1, the NAV receiver took the pad's landing transmitter.
    bool landedOnPad1 = false, tunedIls = false;
    for (const Json& e : events) {
        if (e["ev"] == "flight" && e["status"] == "landed" && e["base"] == "Alpha" && e["pad"] == 1)
            landedOnPad1 = true;
        if (e["ev"] == "tune" && e["radio"] == "NAV1" && e["mhz"] == 110.1)
            tunedIls = true;
    }
    EXPECT_TRUE(landedOnPad1);
    EXPECT_TRUE(tunedIls);
}

TEST_F(Demo, IsTheSameEveryTime) {
    ASSERT_EQ(status_[0], 0);
    ASSERT_EQ(status_[1], 0);
    std::vector<Json> a = Events(0), b = Events(1);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i + 1 < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "event " << i;
    a.back().erase("wall");
    b.back().erase("wall");
    EXPECT_EQ(a.back(), b.back());
}

TEST_F(Demo, PrintsTheDialogueAndWritesTheFinalScreens) {
    std::ifstream in(*dir_ / "out0.txt");
    std::stringstream out;
    out << in.rdbuf();
    EXPECT_THAT(out.str(), HasSubstr("] 118.00  Alpha_TWR > GL-01  Alpha_TWR - Roger GL-01\n"));
    bool png = false, txt = false;
    for (const fs::directory_entry& e : fs::directory_iterator(*dir_ / "screens")) {
        std::string name = e.path().filename().string();
        if (name.rfind("GL-01-1-", 0) == 0 && e.path().extension() == ".png")
            png = true;
        if (name.rfind("GL-01-1-", 0) == 0 && e.path().extension() == ".txt") {
            std::ifstream text(e.path());
            std::stringstream rows;
            rows << text.rdbuf();
            txt = rows.str().find("Traffic Control") != std::string::npos;
        }
    }
    EXPECT_TRUE(png);
    EXPECT_TRUE(txt);
}

TEST(ZentrelSim, ARootWithoutModulesUsesTheBuildsModules) {
    fs::path dir = OutDir("config-root");
    fs::create_directories(dir / "root");
    fs::copy(fs::path(ZENTREL_ROOT_DIR) / "Config", dir / "root" / "Config",
             fs::copy_options::recursive);
    std::string scenario =
        Write(dir / "short.toml",
              "[simulation]\nduration = 15\n\n[[vessel]]\nname = \"GL-01\"\nbody = \"Earth\"\n"
              "lat = 28.5\nlng = -81.0\nalt = 2000\nheading = 90\nspeed = 150\n\n"
              "[[event]]\nat = 1\nvessel = \"GL-01\"\ndo = \"open\"\n");
    Result r = Shell(Sim() + " run " + scenario + " --root " + (dir / "root").string() +
                     " --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("GL-01  radio Communicating"));
    EXPECT_EQ(ReadTranscript(dir / "t.jsonl").back()["reason"], "duration");
}

// Out of every tower's range at first: the pilot heads for the nearest base and calls its tower
// until it answers; Charlie has no ground controller, so the pilot signs off with the tower.
TEST(ZentrelSim, AnAutomaticPilotFindsATowerFromOutOfRange) {
    fs::path dir = OutDir("far");
    std::string scenario = Write(dir / "far.toml",
                                 "[simulation]\nduration = 3000\n\n[[vessel]]\nname = \"GL-01\"\n"
                                 "body = \"Earth\"\nlat = 28.5\nlng = -82.6467\nalt = 2000\n"
                                 "heading = 90\nspeed = 150\npilot = \"auto\"\n");
    Result r = Shell(Sim() + " run " + scenario + " --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out,
                HasSubstr("Charlie_TWR > GL-01  GL-01 You are cleared for Landing on Pad 1."));
    EXPECT_THAT(r.out, HasSubstr("GL-01  landed at Charlie pad 1"));
    EXPECT_THAT(r.out, HasSubstr("Charlie_TWR > GL-01  Charlie_TWR - GL-01 Roger. Signing Off."));
    EXPECT_EQ(ReadTranscript(dir / "t.jsonl").back()["reason"], "every automatic pilot is done");
}

// A short flight with Traffic Control open: something for the transcript and the screens.
std::string ShortFlight(const fs::path& path, int seconds = 15, const std::string& more = {}) {
    return Write(path, "[simulation]\nduration = " + std::to_string(seconds) +
                           "\n\n[[vessel]]\nname = \"GL-01\"\nbody = \"Earth\"\n"
                           "lat = 28.5\nlng = -81.0\nalt = 2000\nheading = 90\nspeed = 150\n\n"
                           "[[event]]\nat = 1\nvessel = \"GL-01\"\ndo = \"open\"\n" +
                           more);
}

// Relative output paths name the folder the program was started in, for every scenario of a
// run, although the runs work inside the simulator root.
TEST(ZentrelSim, SeveralScenariosWriteTheirOutputsInTheStartFolder) {
    fs::path dir = OutDir("relative");
    ShortFlight(dir / "A.toml");
    ShortFlight(dir / "B.toml");
    Result r = Shell("cd '" + dir.string() + "' && " + Sim() +
                     " run A.toml B.toml --transcript out.jsonl --screens shots -q");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* name : {"A", "B"}) {
        std::vector<Json> events = ReadTranscript(dir / ("out." + std::string(name) + ".jsonl"));
        ASSERT_FALSE(events.empty()) << name;
        EXPECT_EQ(events.back()["ev"], "end");
        EXPECT_TRUE(fs::exists(dir / "shots" / name / "GL-01-1-15.txt")) << name;
    }
    EXPECT_FALSE(fs::exists(fs::path(ZENTREL_ROOT_DIR) / "out.B.jsonl"));
    EXPECT_FALSE(fs::exists(fs::path(ZENTREL_ROOT_DIR) / "shots"));
}

// Output that cannot be written completely fails the run with the reason; a screen that could
// not be written leaves no partial file behind.
TEST(ZentrelSim, OutputThatCannotBeWrittenFailsTheRunWithTheReason) {
    fs::path dir = OutDir("write-errors");
    std::string scenario = ShortFlight(dir / "short.toml", 300);
    Result full = Shell(Sim() + " run " + scenario + " -q --transcript /dev/full");
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_THAT(full.out,
                HasSubstr("cannot write the transcript /dev/full: No space left on device"));
    EXPECT_THAT(full.out, HasSubstr("incomplete"));

    // The end screen's file name is taken by a folder.
    fs::create_directories(dir / "shots" / "GL-01-1-300.png");
    fs::create_directories(dir / "shots" / "GL-01-1-300.txt");
    Result screens =
        Shell(Sim() + " run " + scenario + " -q --screens " + (dir / "shots").string());
    EXPECT_EQ(screens.status, 1) << screens.out;
    EXPECT_THAT(screens.out, HasSubstr("GL-01-1-300.png: Is a directory"));
    EXPECT_THAT(screens.out, HasSubstr("GL-01-1-300.txt: Is a directory"));

    Result out = Shell("(" + Sim() + " run " + scenario + " > /dev/full)");
    EXPECT_EQ(out.status, 1) << out.out;
    EXPECT_THAT(out.out, HasSubstr("standard output"));
}

// A run whose display module cannot be loaded has nothing to record: it ends with status 2 and
// the reason, and leaves no transcript and no screens folder behind.
TEST(ZentrelSim, ARunThatCannotStartLeavesNothingBehind) {
    const fs::path built(ZENTREL_ROOT_DIR);
    const fs::path plugin = fs::path("Modules") / "Plugin" / "Zentrel.dll";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"display-module-missing", [&](const fs::path& r) { fs::remove(r / plugin); }, "not found"},
        {"display-module-truncated",
         [&](const fs::path& r) {
             std::ifstream in(built / plugin, std::ios::binary);
             std::string head(20 * 1024, '\0');
             in.read(head.data(), static_cast<std::streamsize>(head.size()));
             std::ofstream(r / plugin, std::ios::binary) << head;
         },
         "Zentrel.dll"},
    };
    const std::string demo = (built / "scenarios" / "demo.toml").string();
    for (const Case& c : cases) {
        const fs::path dir = OutDir(std::string("no-start-") + c.name);
        const fs::path root = dir / "root";
        fs::create_directories(root);
        fs::copy(built / "Config", root / "Config", fs::copy_options::recursive);
        fs::copy(built / "Modules", root / "Modules", fs::copy_options::recursive);
        c.spoil(root);
        const fs::path out = dir / "out";
        fs::create_directories(out);
        Result run =
            Shell(Sim() + " run -q --root '" + root.string() + "' " + demo + " --transcript '" +
                  (out / "t.jsonl").string() + "' --screens '" + (out / "shots").string() + "'");
        EXPECT_EQ(run.status, 2) << c.name << run.out;
        EXPECT_THAT(run.out, HasSubstr(c.says)) << c.name;
        EXPECT_TRUE(fs::is_empty(out))
            << c.name << ": " << fs::begin(fs::directory_iterator(out))->path();
    }
}

// A broken installation is named before anything runs; the run still goes ahead (the modules
// stay silent about it, as in the simulator) and a truncated module file crashes nothing.
TEST(ZentrelSim, ABrokenRootIsNamedBeforeTheRun) {
    const fs::path built(ZENTREL_ROOT_DIR);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* warning;
    };
    const Case cases[] = {
        {"no-controller-module",
         [](const fs::path& r) { fs::remove(r / "Modules" / "Tarnhold.dll"); },
         "Modules/Tarnhold.dll: controller module missing"},
        {"truncated-module",
         [&](const fs::path& r) {
             std::ifstream in(built / "Modules" / "Tarnhold.dll", std::ios::binary);
             std::string head(20 * 1024, '\0');
             in.read(head.data(), static_cast<std::streamsize>(head.size()));
             std::ofstream(r / "Modules" / "Tarnhold.dll", std::ios::binary) << head;
         },
         "Modules/Tarnhold.dll: controller module cannot be loaded"},
        {"no-config", [](const fs::path& r) { fs::remove_all(r / "Config"); },
         "Config: missing: no planet has traffic control"},
        {"empty-traffic",
         [](const fs::path& r) {
             fs::remove_all(r / "Config" / "Moon" / "Traffic");
             fs::create_directories(r / "Config" / "Moon" / "Traffic");
         },
         "Config/Moon/Traffic: no traffic configuration (.trf files) for planet Moon"},
        {"frequency-off-the-band",
         [](const fs::path& r) {
             Write(r / "Config" / "Earth" / "Traffic" / "Alpha.trf",
                   "BEGIN_INFO\nBASE Alpha\nTWR 150.00\nGND 121.90\nEND_INFO\n");
         },
         "Alpha.trf:3: TWR 150.00 MHz lies outside 108.00 to 140.00 MHz"},
        {"ignored-line",
         [](const fs::path& r) {
             Write(r / "Config" / "Earth" / "Traffic" / "Alpha.trf",
                   "; a comment\nBEGIN_INFO\nBASE Alpha\nTOWER 118.00\nEND_INFO\n");
         },
         "Alpha.trf:4: 'TOWER' is no keyword of a base file"},
        // Looked at without being opened: nobody writes to the FIFO (a device such as /dev/zero
        // would never end).
        {"fifo-base-file",
         [](const fs::path& r) {
             mkfifo((r / "Config" / "Earth" / "Traffic" / "Echo.trf").c_str(), 0644);
         },
         "Config/Earth/Traffic/Echo.trf: a FIFO, not a regular file; the display module skips it"},
        {"device-planet-file",
         [](const fs::path& r) {
             fs::remove(r / "Config" / "Moon" / "Traffic" / "Planet.trf");
             fs::create_symlink("/dev/null", r / "Config" / "Moon" / "Traffic" / "Planet.trf");
         },
         "Moon/Traffic/Planet.trf: a device, not a regular file; the display module skips it, so "
         "planet Moon and its bases have no traffic control"},
        {"unknown-base",
         [](const fs::path& r) {
             Write(r / "Config" / "Earth" / "Traffic" / "Echo.trf",
                   "BEGIN_INFO\nBASE Echo\nTWR 119.00\nEND_INFO\n");
         },
         "Echo.trf:2: BASE Echo: the world has no base of that name on Earth"},
        // Alpha and Bravo lie 73 km apart, well inside two towers' ranges.
        {"shared-channel",
         [](const fs::path& r) {
             Write(r / "Config" / "Earth" / "Traffic" / "Bravo.trf",
                   "BEGIN_INFO\nBASE Bravo\nTWR 118.00\nEND_INFO\n");
         },
         "_TWR shares channel 200 with "},
    };
    // The default world: every base of the bundled configuration is in it.
    const std::string demo = ShortFlight(OutDir("broken-root") / "flight.toml", 30);
    // A check that waits on the FIFO or reads the device for ever ends here.
    const std::string sim = "timeout -k 5 120 " + Sim();
    for (const Case& c : cases) {
        fs::path root = OutDir(std::string("root-") + c.name);
        fs::copy(built / "Config", root / "Config", fs::copy_options::recursive);
        fs::copy(built / "Modules", root / "Modules", fs::copy_options::recursive);
        c.spoil(root);
        Result check = Shell(sim + " check --root '" + root.string() + "' " + demo);
        EXPECT_EQ(check.status, 0) << c.name << check.out;
        EXPECT_THAT(check.out, HasSubstr("warning: " + root.string()));
        EXPECT_THAT(check.out, HasSubstr(c.warning)) << c.name;
        Result run = Shell(sim + " run -q --until 20 --root '" + root.string() + "' " + demo);
        EXPECT_EQ(run.status, 0) << c.name << run.out;
        EXPECT_THAT(run.out, HasSubstr(c.warning)) << c.name;
    }
    Result clean = Shell(Sim() + " check " + demo);
    EXPECT_THAT(clean.out, Not(HasSubstr("warning")));
}

TEST(ZentrelSim, CommandLineBoundsAreRefused) {
    std::string demo = std::string(ZENTREL_ROOT_DIR) + "/scenarios/demo.toml";
    for (const char* option :
         {"--until 0", "--until nan", "--until 1e300", "--until -3", "--seed -1"}) {
        Result r = Shell(Sim() + " run " + demo + " -q " + option);
        EXPECT_EQ(r.status, 2) << option << r.out;
        EXPECT_LT(r.out.size(), 200u) << option << r.out;
    }
    EXPECT_THAT(Shell(Sim() + " run " + demo + " --until nan").out,
                HasSubstr("more than 0 and at most 864000"));
    for (const char* path : {"/tmp", "/dev/urandom"}) {
        Result r = Shell(Sim() + " check " + path);
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_THAT(r.out, HasSubstr(std::string(path) + ": is not a file"));
    }
}

// An event that falls inside the last step runs before it, not after the end.
TEST(ZentrelSim, AnEventInsideTheLastStepRunsBeforeTheEnd) {
    fs::path dir = OutDir("last-step");
    std::string scenario =
        ShortFlight(dir / "s.toml", 15,
                    "\n[[event]]\nat = 14.99\nvessel = \"GL-01\"\ndo = \"key\"\nkey = \"I\"\n");
    Result r = Shell(Sim() + " run " + scenario + " -q --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    bool pressed = false;
    for (const Json& e : ReadTranscript(dir / "t.jsonl")) {
        if (e["ev"] == "input") {
            pressed = true;
            EXPECT_LT(e["t"].get<double>(), 14.99);
        }
    }
    EXPECT_TRUE(pressed);
}

// A vessel created on a pad, with a transponder: its creation comes first in the transcript, then
// what its building reported (standing on the pad, the transponder tuned).
TEST(ZentrelSim, AVesselCreatedOnAPadIsRecordedAsCreatedFirst) {
    fs::path dir = OutDir("created-landed");
    std::string scenario =
        ShortFlight(dir / "s.toml", 15,
                    "\n[[event]]\nat = 5\nvessel = \"GL-09\"\ndo = \"create\"\n"
                    "landed = { base = \"Alpha\", pad = 3 }\ntransponder = 112.90\n");
    Result r = Shell(Sim() + " run " + scenario + " -q --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> about;
    for (const Json& e : ReadTranscript(dir / "t.jsonl")) {
        if (e.contains("vessel") && e["vessel"] == "GL-09")
            about.push_back(e["ev"] == "vessel" ? std::string(e["change"]) : std::string(e["ev"]));
    }
    ASSERT_FALSE(about.empty());
    EXPECT_EQ(about.front(), "created") << ::testing::PrintToString(about);
}

// Time acceleration lengthens every later step, as the simulator's fixed step times its
// acceleration does: 10 s of 0.02 s steps, then 10 s of 0.2 s steps; the radio still boots.
TEST(ZentrelSim, AnAccelerationLengthensTheSteps) {
    fs::path dir = OutDir("accelerate");
    std::string scenario =
        ShortFlight(dir / "s.toml", 20, "\n[[event]]\nat = 10\ndo = \"accelerate\"\nfactor = 10\n");
    Result r = Shell(Sim() + " run " + scenario + " -q --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> events = ReadTranscript(dir / "t.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["steps"], 550);
    EXPECT_DOUBLE_EQ(events.back()["t"].get<double>(), 20.0);
    bool communicating = false;
    for (const Json& e : events)
        communicating = communicating || (e["ev"] == "state" && e["state"] == "Communicating");
    EXPECT_TRUE(communicating);
}

// A run stopped by a signal removes the temporary root it made for a root of configuration only.
TEST(ZentrelSim, ARunStoppedByASignalRemovesItsTemporaryRoot) {
    struct Case {
        const char* signal;
        int status;
    };
    for (const Case& c : {Case{"TERM", 128 + 15}, Case{"INT", 128 + 2}, Case{"PIPE", 128 + 13}}) {
        fs::path dir = OutDir(std::string("signal-") + c.signal);
        fs::create_directories(dir / "root");
        fs::create_directories(dir / "tmp");
        fs::copy(fs::path(ZENTREL_ROOT_DIR) / "Config", dir / "root" / "Config",
                 fs::copy_options::recursive);
        std::string scenario = ShortFlight(dir / "long.toml", 86400);
        // Waits until the temporary root exists, then sends the signal.
        Result r = Shell("TMPDIR='" + (dir / "tmp").string() + "' " + Sim() + " run " + scenario +
                         " -q --root '" + (dir / "root").string() + "' --transcript '" +
                         (dir / "t.jsonl").string() + "' & pid=$!; for i in $(seq 100); do " +
                         "[ -n \"$(ls '" + (dir / "tmp").string() +
                         "')\" ] && break; sleep 0.1; done; sleep 0.5; kill -" + c.signal +
                         " $pid; wait $pid");
        EXPECT_EQ(r.status, c.status) << c.signal << r.out;
        EXPECT_TRUE(fs::is_empty(dir / "tmp")) << c.signal;
        std::vector<Json> events = ReadTranscript(dir / "t.jsonl");
        ASSERT_FALSE(events.empty()) << c.signal;
        EXPECT_EQ(events.back()["reason"], "stopped") << c.signal;
    }
}

// A run held where it cannot reach its next step still ends on SIGTERM and SIGINT, a few seconds
// after the signal, as a program that does not catch it: here its transcript is a FIFO that
// nobody reads, whose open waits for a reader. One still running 20 s after the signal is killed.
TEST(ZentrelSim, ARunHeldOutsideItsStepsStillEndsOnASignal) {
    struct Case {
        const char* signal;
        int status;
    };
    for (const Case& c : {Case{"TERM", 128 + 15}, Case{"INT", 128 + 2}}) {
        fs::path dir = OutDir(std::string("held-") + c.signal);
        const fs::path fifo = dir / "t.jsonl";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        std::string scenario = ShortFlight(dir / "s.toml", 60);
        Result r = Shell(Sim() + " run " + scenario + " -q --transcript '" + fifo.string() +
                         "' & pid=$!; sleep 1; kill -" + c.signal +
                         " $pid; for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; " +
                         "sleep 0.1; done; kill -KILL $pid 2>/dev/null; wait $pid");
        EXPECT_EQ(r.status, c.status) << c.signal << r.out;
    }
}

// The automatic pilot switched on in the middle of the dialogue takes over from wherever it is,
// with what a pilot has: each row switches the first pilot off at one point of the landing at
// Alpha and a new one on a few seconds later, which must finish the dialogue.
TEST(ZentrelSim, AnAutomaticPilotTakesOverFromWhereverTheDialogueIs) {
    struct Case {
        const char* from;
        double off, on;  // simulation seconds
    };
    const Case cases[] = {
        {"not signed on", 3.0, 30.0},
        {"signed on", 11.5, 15.0},
        {"approach granted", 60.0, 63.0},
        {"pad assigned", 300.0, 303.0},
        {"holding position", 530.0, 533.0},
        {"landed", 572.2, 575.0},
        {"signed off on the ground", 586.7, 590.0},
    };
    for (const Case& c : cases) {
        fs::path dir = OutDir("takeover");
        std::string scenario = Write(
            dir / "takeover.toml",
            "[simulation]\nduration = 1800\n\n[[vessel]]\nname = \"GL-01\"\nbody = \"Earth\"\n"
            "lat = 28.5\nlng = -81.00933\nalt = 2000\nheading = 90\nspeed = 150\n"
            "pilot = \"auto\"\n\n[[vessel]]\nname = \"GL-02\"\nlanded = { base = \"Alpha\", "
            "pad = 2 }\n\n[[event]]\nat = " +
                std::to_string(c.off) +
                "\nvessel = \"GL-01\"\ndo = \"pilot\"\npilot = \"none\"\n\n[[event]]\nat = " +
                std::to_string(c.on) + "\nvessel = \"GL-01\"\ndo = \"pilot\"\npilot = \"auto\"\n");
        Result r =
            Shell(Sim() + " run " + scenario + " --transcript " + (dir / "t.jsonl").string());
        ASSERT_EQ(r.status, 0) << c.from << r.out;
        EXPECT_THAT(r.out, HasSubstr("GL-01  landed at Alpha pad 1")) << c.from;
        EXPECT_THAT(r.out, HasSubstr("Alpha_GND - GL-01 Roger. Signing Off.")) << c.from;
        EXPECT_EQ(ReadTranscript(dir / "t.jsonl").back()["reason"], "every automatic pilot is done")
            << c.from << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    }
}

// Thirteen pilots on Alpha's pads ask for departure at once, so each display's radio is handed
// the tower's texts faster than it takes them in. The tower transmits its take-off clearance to
// itself with the pilot as recipient; every pilot must still be shown its own and take off.
TEST(ZentrelSim, EveryPilotOfACrowdOnOneTowerHearsItsTakeOffAndDeparts) {
    fs::path dir = OutDir("crowd");
    constexpr int kPilots = 13;
    std::string text =
        "[simulation]\nduration = 240\nstep = 0.1\n\n"
        "[[base]]\nname = \"Alpha\"\nbody = \"Earth\"\nlat = 28.5\nlng = -80.6\n"
        "pads = [";
    for (int pad = 0; pad < 16; ++pad) {
        text += std::string(pad == 0 ? "" : ", ") + "{ north = " + std::to_string(100 * (pad / 4)) +
                ", east = " + std::to_string(100 * (pad % 4)) + " }";
    }
    text +=
        "]\n\n[[base]]\nname = \"Bravo\"\nbody = \"Earth\"\nlat = 28.95\nlng = -80.05\n"
        "pads = [{ north = 0, east = 0 }]\n";
    std::vector<std::string> names;
    for (int i = 1; i <= kPilots; ++i) {
        names.push_back((i < 10 ? "SK-0" : "SK-") + std::to_string(i));
        text += "\n[[vessel]]\nname = \"" + names.back() +
                "\"\nlanded = { base = \"Alpha\", pad = " + std::to_string(i) +
                " }\npilot = \"auto\"\ndestination = \"Bravo\"\n";
    }
    std::string scenario = Write(dir / "crowd.toml", text);
    Result r = Shell(Sim() + " run " + scenario + " --transcript " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::map<std::string, int> clearances, departures;
    for (const Json& e : ReadTranscript(dir / "t.jsonl")) {
        if (e["ev"] == "tx" && e["text"].is_string() &&
            e["text"].get<std::string>().find("Plase take-off") != std::string::npos)
            ++clearances[e["to"]];
        if (e["ev"] == "flight" && e["status"] == "airborne")
            ++departures[e["vessel"]];
    }
    for (const std::string& name : names) {
        EXPECT_EQ(clearances[name], 1) << name;
        EXPECT_GE(departures[name], 1) << name << " was cleared but never took off";
    }
}

// A terminal in tmux running `zentrel-sim play`, driven with keys as a person types them.
class Terminal {
public:
    Terminal(const std::string& scenario, int columns, int rows)
        : tmux_("tmux -L zentrel-play-" + std::to_string(getpid()) + "-" +
                std::to_string(++count_) + " ") {
        Shell(tmux_ + "new-session -d -s play -x " + std::to_string(columns) + " -y " +
              std::to_string(rows) + " \"" + std::string(ZENTREL_SIM) + " play " + scenario +
              "; sleep 30\"");
    }
    ~Terminal() { Shell(tmux_ + "kill-server"); }

    std::string Screen() const { return Shell(tmux_ + "capture-pane -p -t play").out; }
    void Keys(const std::string& keys) const { Shell(tmux_ + "send-keys -t play " + keys); }
    bool WaitFor(const std::string& text, int tenths = 300) const {
        for (int i = 0; i < tenths; ++i) {
            if (Screen().find(text) != std::string::npos)
                return true;
            usleep(100000);
        }
        return false;
    }
    // The screen line that starts with `prefix` (empty when none does).
    std::string Line(const std::string& prefix) const {
        std::istringstream in(Screen());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(prefix, 0) == 0)
                return line;
        return {};
    }

private:
    static inline int count_ = 0;  // a server of its own for each terminal
    std::string tmux_;
};

bool HasTmux() {
    return Shell("command -v tmux").status == 0;
}

// The number after `label` in `line`, or NaN.
double NumberAfter(const std::string& line, const std::string& label) {
    size_t at = line.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(line.c_str() + at + label.size(), nullptr);
}

// The target after the value in the flight line: "spd 60.0>55 m/s" gives 55.
double Target(const std::string& flight, const std::string& label) {
    const size_t at = flight.find(label);
    return at == std::string::npos ? std::nan("") : NumberAfter(flight.substr(at), ">");
}

// The bundled scenario of vessels deleted in every situation that matters (selected on another's
// ship page and shown on its ship information page, on a pad and signed on, the focus vessel with
// both displays open, cleared for landing on a pad) and one created in the middle of the run:
// both real modules let go of each deleted vessel at once (the strict host would end the run on
// any stale handle), nothing is sent to or heard from a vessel after its deletion, the pad of the
// deleted lander goes to the next one, and every surviving pilot flies its leg to the end.
TEST(ZentrelSim, VesselsDeletedInTheMiddleOfTheDialogueLeaveTheOthersFlying) {
    fs::path dir = OutDir("deletions");
    Result r = Shell(Sim() + " run " + std::string(ZENTREL_ROOT_DIR) +
                     "/scenarios/deletions.toml --transcript " + (dir / "t.jsonl").string() +
                     " --screens " + (dir / "shots").string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> events = ReadTranscript(dir / "t.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["reason"], "every automatic pilot is done");

    std::map<std::string, double> deletedAt;
    std::map<std::string, std::string> lastWords;  // each survivor's last text from its tower
    double createdAt = -1.0;
    for (const Json& e : events) {
        if (e["ev"] == "vessel") {
            if (e["change"] == "deleted")
                deletedAt[e["vessel"]] = e["t"].get<double>();
            else if (e["vessel"] == "GL-08")
                createdAt = e["t"].get<double>();
            continue;
        }
        if (e["ev"] == "tx" && e["kind"] == "message") {
            for (const char* end : {"from", "to"}) {
                if (!e[end].is_string())
                    continue;
                const std::string name = e[end];
                auto gone = deletedAt.find(name);
                EXPECT_TRUE(gone == deletedAt.end())
                    << name << " talked to after its deletion: " << e.dump();
            }
            if (e["to"].is_string())
                lastWords[e["to"]] = e["text"];
        }
        if (e.contains("vessel") && e["vessel"].is_string()) {
            EXPECT_EQ(deletedAt.count(e["vessel"]), 0u) << "after its deletion: " << e.dump();
        }
    }
    EXPECT_EQ(deletedAt.size(), 4u);
    EXPECT_DOUBLE_EQ(createdAt, 200.0);
    EXPECT_THAT(lastWords["GL-01"], HasSubstr("Alpha_GND - GL-01 Roger. Signing Off."));
    EXPECT_THAT(lastWords["GL-08"], HasSubstr("Alpha_GND - GL-08 Roger. Signing Off."));
    EXPECT_THAT(lastWords["GL-02"], HasSubstr("Bravo_GND - GL-02 Roger. Signing Off."));
    // GL-03 held Alpha's pad 1 when it went; the next lander is given that pad.
    EXPECT_THAT(r.out, HasSubstr("GL-03 You are cleared for Landing on Pad 1."));
    EXPECT_THAT(r.out, HasSubstr("GL-08 You are cleared for Landing on Pad 1."));
    EXPECT_THAT(r.out, HasSubstr("GL-05  deleted"));
    // The focus passed on; GL-05's ship pages of its neighbour went blank before GL-05 went.
    EXPECT_THAT(r.out, HasSubstr("[00:02:30.0] GL-01  takes the focus"));
    const auto screen = [&](const char* name) {
        std::ifstream in(dir / "shots" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_THAT(screen("GL-05-1-99.txt"), HasSubstr("Selected Vessel: GL-06"));
    EXPECT_THAT(screen("GL-05-1-101.txt"), HasSubstr("Selected Vessel: None"));
    // Its second display showed GL-06 on the ship information page, which then shows no vessel.
    EXPECT_THAT(screen("GL-05-2-99.txt"), HasSubstr("Ship  : GL-06"));
    EXPECT_THAT(screen("GL-05-2-99.txt"), HasSubstr("Class : ShuttleA"));
    const std::string gone = screen("GL-05-2-101.txt");
    EXPECT_THAT(gone, HasSubstr("Ship Information"));
    EXPECT_THAT(gone, Not(HasSubstr("GL-06")));
    EXPECT_THAT(gone, Not(HasSubstr("ShuttleA")));
}

TEST(ZentrelSim, PlaysInATerminal) {
    if (!HasTmux())
        GTEST_SKIP() << "tmux is not installed";
    fs::path dir = OutDir("play");
    std::string scenario =
        Write(dir / "play.toml",
              "[[vessel]]\nname = \"GL-01\"\nbody = \"Earth\"\n"
              "lat = 28.5\nlng = -81.0\nalt = 2000\nheading = 90\nspeed = 150\n");
    {
        Terminal small(scenario, 80, 24);
        EXPECT_TRUE(small.WaitFor("needs a terminal of at least 80x40; this one is 80x24"))
            << small.Screen();
    }
    Terminal t(scenario, 132, 50);
    EXPECT_TRUE(t.WaitFor("Ctrl-O opens Traffic Control"));
    t.Keys("C-t C-t C-o");  // time x100, open the display
    EXPECT_TRUE(t.WaitFor("Communicating")) << t.Screen();
    EXPECT_TRUE(t.WaitFor("CNTC")) << t.Screen();
    t.Keys("F7");  // the first command button: contact the controller
    EXPECT_TRUE(t.WaitFor("Alpha_TWR - Roger GL-01")) << t.Screen();
    EXPECT_THAT(t.Screen(), HasSubstr("pilot off"));
    t.Keys("C-f Right");  // one fine step
    EXPECT_TRUE(t.WaitFor("hdg 091>091", 100) || t.Screen().find(">091") != std::string::npos)
        << t.Screen();
    t.Keys("C-p");
    EXPECT_TRUE(t.WaitFor("automatic pilot on")) << t.Screen();
    t.Keys("Escape");
}

// A person lands GL-01 by hand on the pad the tower assigns, from 15 km out, with only the keys
// the README lists: the guidance line for bearing and distance, the arrows and PgDn to fly, End to
// hold position and Home to touch down when the tower says so.
TEST(ZentrelSim, APersonLandsByHandOnTheAssignedPad) {
    if (!HasTmux())
        GTEST_SKIP() << "tmux is not installed";
    Terminal t(std::string(ZENTREL_ROOT_DIR) + "/scenarios/hand.toml", 110, 44);
    ASSERT_TRUE(t.WaitFor("Ctrl-O opens Traffic Control"));
    t.Keys("C-o C-t");
    ASSERT_TRUE(t.WaitFor("CNTC")) << t.Screen();
    t.Keys("1");  // the first offered command: call the tower
    ASSERT_TRUE(t.WaitFor("Alpha_TWR - Roger GL-01")) << t.Screen();
    ASSERT_TRUE(t.WaitFor("|ACLR")) << t.Screen();  // the button label, not the radio line
    // The offered commands, in their order on the main page: ACLR's digit.
    std::string offers;
    {
        std::istringstream in(t.Screen());
        for (std::string line; std::getline(in, line);)
            if (line.find("[offers") != std::string::npos)
                offers = line;
    }
    std::istringstream codes(offers.substr(offers.find("[offers") + 7));
    int digit = 0;
    for (std::string code; codes >> code;) {
        ++digit;
        if (code.rfind("ACLR", 0) == 0)
            break;
    }
    t.Keys(std::to_string(digit));
    ASSERT_TRUE(t.WaitFor("Permission for approach granted")) << t.Screen();

    int warp = 10;
    int assignedPad = -1;
    double limit = 60.0;
    bool holding = false, touchdown = false, landed = false, fineSteps = false;
    for (int cycle = 0; cycle < 3000 && !landed; ++cycle) {
        const std::string screen = t.Screen();
        if (screen.find("reduce speed to under") != std::string::npos)
            limit = std::min(limit, NumberAfter(screen, "reduce speed to under") - 1.0);
        holding = holding || screen.find("Please hold position") != std::string::npos;
        touchdown = touchdown || screen.find("initiate touchdown") != std::string::npos;
        landed = screen.find("landed at Alpha pad") != std::string::npos;
        const std::string guide = t.Line("to Alpha");
        const std::string flight = t.Line("GL-01 ");
        const double bearing = NumberAfter(guide, "brg ");
        double dist = NumberAfter(guide, "dist ");
        if (guide.find(" km ") != std::string::npos)
            dist *= 1000.0;
        const double speedTarget = Target(flight, "spd ");
        const double headingTarget = Target(flight, "hdg ");
        const double altTarget = Target(flight, "alt ");
        if (guide.find("(assigned)") != std::string::npos)
            assignedPad = static_cast<int>(NumberAfter(guide, "to Alpha pad "));
        if (std::isnan(bearing) || std::isnan(dist) || std::isnan(speedTarget) ||
            std::isnan(headingTarget) || std::isnan(altTarget)) {
            usleep(100000);
            continue;
        }
        std::string keys;
        // Slower time close in: the person's reactions stay the same in real time.
        const int wantWarp = dist > 3000                                       ? 100
                             : dist > 40 || (holding && dist < 6) || touchdown ? 10
                                                                               : 1;
        for (; warp > wantWarp; warp /= 10)
            keys += " C-r";
        for (; warp < wantWarp; warp *= 10)
            keys += " C-t";
        // Fine steps for the last few hundred metres.
        const bool fine = dist < 200.0;
        if (fine != fineSteps) {
            keys += " C-f";
            fineSteps = fine;
        }
        const double step = fine ? 1.0 : 5.0, altStep = fine ? 5.0 : 50.0;
        if (touchdown) {
            keys += " Home";
        } else {
            double turn = std::remainder(bearing - headingTarget, 360.0);
            if (dist > 3.0) {
                for (; turn >= step; turn -= step)
                    keys += " Right";
                for (; turn <= -step; turn += step)
                    keys += " Left";
            }
            const double wanted = (holding && dist < 6.0) || dist < 2.0
                                      ? 0.0
                                      : std::clamp(std::floor(0.04 * dist), 1.0, limit);
            for (double s = speedTarget; s + step <= wanted; s += step)
                keys += " Up";
            for (double s = speedTarget; s - step >= wanted; s -= step)
                keys += " Down";
            const double wantedAlt = std::clamp(0.06 * dist, 25.0, 1500.0);
            for (double a = altTarget; a - altStep >= wantedAlt; a -= altStep)
                keys += " PgDn";
        }
        if (!keys.empty())
            t.Keys(keys);
        usleep(200000);
    }
    const std::string screen = t.Screen();
    ASSERT_TRUE(landed) << screen;
    // Landed on the pad the tower assigned.
    ASSERT_GT(assignedPad, 0);
    EXPECT_THAT(screen, HasSubstr("landed at Alpha pad " + std::to_string(assignedPad)));
    t.Keys("Escape");
}

}  // namespace
