// zentrel-sim as a user runs it: the program on scenario files with the real modules in the
// bundled root, its exit status, its transcript and its pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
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
    for (const char* command : {"run", "check", "play", "demo"})
        EXPECT_THAT(help.out, HasSubstr(command));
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
    std::ifstream before(dir / "shots" / "GL-05-1-99.txt");
    std::ifstream after(dir / "shots" / "GL-05-1-101.txt");
    std::stringstream was, is;
    was << before.rdbuf();
    is << after.rdbuf();
    EXPECT_THAT(was.str(), HasSubstr("Selected Vessel: GL-06"));
    EXPECT_THAT(is.str(), HasSubstr("Selected Vessel: None"));
}

TEST(ZentrelSim, PlaysInATerminal) {
    if (Shell("command -v tmux").status != 0)
        GTEST_SKIP() << "tmux is not installed";
    fs::path dir = OutDir("play");
    std::string scenario =
        Write(dir / "play.toml",
              "[[vessel]]\nname = \"GL-01\"\nbody = \"Earth\"\n"
              "lat = 28.5\nlng = -81.0\nalt = 2000\nheading = 90\nspeed = 150\n");
    const std::string session = "zentrel-play-" + std::to_string(getpid());
    const std::string tmux = "tmux -L " + session + " ";
    ASSERT_EQ(Shell(tmux + "new-session -d -s play -x 132 -y 50 \"" + std::string(ZENTREL_SIM) +
                    " play " + scenario + "; sleep 30\"")
                  .status,
              0);
    auto capture = [&] { return Shell(tmux + "capture-pane -p -t play").out; };
    auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (capture().find(text) != std::string::npos)
                return true;
            usleep(100000);
        }
        return false;
    };
    EXPECT_TRUE(waitFor("Ctrl-O opens Traffic Control"));
    Shell(tmux + "send-keys -t play C-t C-t C-o");  // time x100, open the display
    EXPECT_TRUE(waitFor("Communicating")) << capture();
    EXPECT_TRUE(waitFor("CNTC")) << capture();
    Shell(tmux + "send-keys -t play F7");  // the first command button: contact the controller
    EXPECT_TRUE(waitFor("Alpha_TWR - Roger GL-01")) << capture();
    EXPECT_THAT(capture(), HasSubstr("pilot off"));
    Shell(tmux + "send-keys -t play C-p");
    EXPECT_TRUE(waitFor("automatic pilot on")) << capture();
    Shell(tmux + "send-keys -t play Escape");
    Shell(tmux + "kill-server");
}

}  // namespace
