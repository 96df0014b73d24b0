// End-to-end in the real simulator (its Linux build, `make orbiter`): each plan of plans/ runs in
// the simulator, driven by the test driver (driver/), and in zentrel-sim over the same world (the
// simulator's own files) with fifty seeds. The simulator must exit 0 with nothing on standard
// error, and each vessel's dialogue in its transcript must be one that zentrel-sim produces, at
// times within zentrel-sim's spread over the seeds and kMargin (TranscriptCompare.h).
//
// kMargin is what the two hosts do differently at the same steps: the simulator redraws a display
// at most once a second of simulation time unless the module asks for it, so the pilot may read
// a page up to 1 s late; the vessel's height reads its centre of gravity (2.57 m above the
// model's for the Delta-glider) and its speed includes the vertical speed, which moves the
// tower's thresholds by a step or two (0.5 s); a deletion, a creation and the first step fall on
// the same steps in both. What the random delays move (up to 10 s per reply) is in the spread.
// Both hosts' clocks read a step's start while its post-step runs, so the radio's states and the
// first call fall on the same steps. Measured with fifty seeds: the runs came at most 0.5 s
// beyond the spread (Cape Canaveral), 0.25 s (the departure, the Brighton Beach approach, two
// vessels, the deletion), none at all (the session's end); the margin leaves room for the display
// refresh, which those runs happened not to meet at its worst.
//
// What each choice of time costs (the plans say it in full): every plan steps 0.25 s, so the
// radio's path and the controllers' polls move a reply by up to 0.5 s against zentrel-sim's
// 0.02 s default; the two approaches run four times as fast (steps of 1 s) from 101 s to 165 s,
// where the vessel slows toward its pad with nothing said, which moves everything after it up to
// 1 s later than unaccelerated steps would; the departure runs eight times as fast (steps of 2 s)
// from 72 s to its sign-off at 100 s, where nothing is due, at no cost to its times. Both hosts
// take the same steps, so none of it widens the margin; acceleration where the dialogue is busy
// would, by whole steps of seconds. Together they save about 480 of the six runs' frames.
//
// The runs take the simulator's lock (/tmp/orbiter-sim.lock): one simulator at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario/Scenario.h"
#include "tests/orbiter/ScnFile.h"
#include "tests/orbiter/TranscriptCompare.h"
#include "tests/support/ProgramRun.h"

namespace zsim::orbiter {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::Shell;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kMargin = 2.0;  // seconds; see above
constexpr int kSeeds = 50;
// The simulator's window: Mesa draws it in software, and the frame rate, which is what a run's
// wall time goes by (each frame is one fixed step), grows as the window shrinks. At 640 x 480
// the displays are drawn as at any size (the pilot reads what the module drew, not the pixels)
// and the snapshot still shows both displays, the annotation and the HUD legibly; at 320 x 240
// the simulator's panels overlap.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
// What the runs need not draw: shadows, clouds, city lights, reflections, haze, fog, exhaust
// streams and flames, and the planets' surface past patch level 4 (the finer patches around the
// camera were the largest part of a frame: the departure took 27 s to draw at 320 x 240 with the
// default level and 13 s with this one). The simulator's Linux build has no surface textures and
// no elevation data, so the level changes only what is drawn, not the ground's height; none of it
// touches what the modules read. With these the six runs' frames take a third of the time they
// took at 800 x 600 with the default settings.
constexpr const char* kLightRendering =
    "EnableShadows = FALSE\n"
    "EnableVesselShadows = FALSE\n"
    "EnableClouds = FALSE\n"
    "EnableNightlights = FALSE\n"
    "EnableWaterReflection = FALSE\n"
    "EnableHorizonHaze = FALSE\n"
    "EnableDistanceFog = FALSE\n"
    "EnableSpecularReflection = FALSE\n"
    "EnableParticleStreams = FALSE\n"
    "EnableReentryFlames = FALSE\n"
    "PlanetMaxPatchLevel = 4\n";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// One plan's two runs and what they wrote.
struct PlanRun {
    fs::path dir;
    std::string simulatorTranscript;
    std::vector<Json> events;  // the simulator's transcript
    std::vector<Dialogue> references;
    int status = -1;
    std::string stderrText;

    // The simulator's transmissions whose text contains `text`.
    std::vector<Json> Tx(const std::string& text) const {
        std::vector<Json> found;
        for (const Json& e : events)
            if (e["ev"] == "tx" && e["text"].get<std::string>().find(text) != std::string::npos)
                found.push_back(e);
        return found;
    }
    // Whether a vessel's annotation showed `text` at some time.
    bool AnnotationShowed(const std::string& vessel, const std::string& text) const {
        for (const Json& e : events)
            if (e["ev"] == "annotation" && e["vessel"] == vessel &&
                e["text"].get<std::string>().find(text) != std::string::npos)
                return true;
        return false;
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PlanRun RunPlan(const std::string& name) {
    PlanRun run;
    const fs::path plan = fs::path(ZENTREL_ORBITER_PLANS) / (name + ".toml");
    const fs::path installation = ZENTREL_ORBITER_INSTALLATION;
    run.dir = test::FreshDir(fs::path(ZENTREL_TEST_OUT) / name);

    // zentrel-sim over the simulator's own world, once per seed.
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const fs::path out = run.dir / ("zentrel-sim-" + std::to_string(seed) + ".jsonl");
        const test::ShellResult r =
            Shell(std::string(ZENTREL_SIM) + " run " + Quoted(plan) + " -q --installation " +
                  Quoted(installation) + " --root " + Quoted(ZENTREL_ORBITER_ROOT_DIR) +
                  " --seed " + std::to_string(seed) + " --transcript " + Quoted(out));
        EXPECT_EQ(r.status, 0) << r.out;
        run.references.push_back(ReadDialogue(out.string()));
    }

    // The simulator: the plan's vessels in a scenario file of its own, laid over a fresh copy
    // with the modules, the driver and the traffic configuration.
    ScenarioOptions options;
    options.installation = installation.string();
    const Scenario scenario = LoadScenarioFile(plan.string(), options);
    const fs::path stage = test::FreshDir(run.dir / "stage");
    fs::create_directories(stage / "Scenarios" / "Zentrel");
    std::ofstream(stage / "Scenarios" / "Zentrel" / (name + ".scn"))
        << ScnFileFor(scenario, "Zentrel plan " + name);
    // The simulator's configuration with the window size and the render settings of these runs.
    std::ofstream(stage / "Orbiter_NG.cfg")
        << ReadAll(installation / "Orbiter_NG.cfg") << "WindowWidth = " << kWindowWidth
        << "\nWindowHeight = " << kWindowHeight << "\n"
        << kLightRendering;
    run.simulatorTranscript = (run.dir / "simulator.jsonl").string();
    char step[32];
    std::snprintf(step, sizeof step, "%g", scenario.settings.step);
    const test::ShellResult sim = Shell(
        "ZENTREL_PLAN=" + Quoted(plan) + " ZENTREL_TRANSCRIPT=" + Quoted(run.simulatorTranscript) +
        " ZENTREL_LOG=" + Quoted(run.dir / "simulator.log") +
        " ZENTREL_SCREENS=" + Quoted(run.dir / "screens") + " bash " +
        Quoted(fs::path(ZENTREL_SOURCE_DIR) / "scripts" / "orbiter" / "run.sh") + " --dir " +
        Quoted(run.dir / "simulator") + " --from " + Quoted(installation.parent_path()) +
        " --root " + Quoted(ZENTREL_ORBITER_MODULES) + " --root " + Quoted(stage) + " --config " +
        Quoted(fs::path(ZENTREL_ORBITER_ROOT_DIR) / "Config") +
        " --activate Zentrel --activate ZentrelDriver --scenario Zentrel/" + name +
        " --time-limit 600 -- --fixedstep=" + step);
    run.status = sim.status;
    run.stderrText = ReadAll(run.dir / "simulator" / "stderr");
    std::ifstream in(run.simulatorTranscript);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            run.events.push_back(Json::parse(line));
    return run;
}

// The simulator ended the session cleanly and its dialogue is zentrel-sim's.
void ExpectAgreement(const PlanRun& run) {
    EXPECT_EQ(run.status, 0) << "the simulator's run: " << run.dir;
    EXPECT_EQ(run.stderrText, "");
    ASSERT_FALSE(run.events.empty()) << "no transcript: " << run.simulatorTranscript;
    EXPECT_EQ(run.events.back()["ev"], "end");
    const Verdict verdict =
        CompareDialogues(ReadDialogue(run.simulatorTranscript), run.references, kMargin);
    EXPECT_TRUE(verdict.agrees) << verdict.report;
    std::ofstream(run.dir / "comparison.txt") << verdict.report;
}

TEST(InTheSimulator, ADepartureFromABrightonBeachPadEndsWithTheMoonsPlanetController) {
    const PlanRun run = RunPlan("departure-brighton");
    ExpectAgreement(run);
    EXPECT_EQ(run.Tx("Plase take-off and hold at 500.").size(), 1u);
    EXPECT_EQ(run.Tx("GL-01 Please turn heading 180.").size(), 1u);
    EXPECT_EQ(run.Tx("Please proceed to Brighton Beach on own navigation.").size(), 1u);
    EXPECT_EQ(run.Tx("Moon_PLN - Roger GL-01").size(), 1u);
}

TEST(InTheSimulator, AnApproachToBrightonBeachLandsOnThePadTheTowerAssigned) {
    const PlanRun run = RunPlan("approach-brighton");
    ExpectAgreement(run);
    const std::vector<Json> cleared = run.Tx("You are cleared for Approach to Landing Pad ");
    ASSERT_FALSE(cleared.empty());
    std::smatch number;
    const std::string text = cleared.front()["text"];
    ASSERT_TRUE(std::regex_search(text, number, std::regex("Landing Pad ([0-9]+)")));
    const int pad = std::stoi(number[1].str());
    bool landed = false;
    for (const Json& e : run.events)
        landed = landed || (e["ev"] == "flight" && e["status"] == "landed" &&
                            e["base"] == "Brighton Beach" && e["pad"] == pad);
    EXPECT_TRUE(landed) << "no touchdown on pad " << pad << " by the simulator's account";
    EXPECT_EQ(run.Tx("Brighton Beach_GND - GL-01 Roger. Signing Off.").size(), 1u);
    EXPECT_TRUE(fs::exists(run.dir / "screens" / "simulator-100.png"));
}

TEST(InTheSimulator, AnApproachToCapeCanaveralLandsOnThePadTheTowerAssigned) {
    const PlanRun run = RunPlan("approach-canaveral");
    ExpectAgreement(run);
    bool landed = false;
    for (const Json& e : run.events)
        landed = landed || (e["ev"] == "flight" && e["status"] == "landed" &&
                            e["base"] == "Cape Canaveral" && e["pad"] == 1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(run.Tx("Cape Canaveral_GND - GL-01 Roger. Signing Off.").size(), 1u);
}

TEST(InTheSimulator, TwoVesselsOnOneTowersFrequencyHearEachOther) {
    const PlanRun run = RunPlan("two-vessels");
    ExpectAgreement(run);
    // GL-01 has the focus: its annotation shows GL-02's call and the tower's reply to it.
    EXPECT_TRUE(run.AnnotationShowed("GL-01", "Brighton Beach_TWR - This is GL-02"));
    EXPECT_TRUE(run.AnnotationShowed("GL-01", "Brighton Beach_TWR - Roger GL-02"));
    // Both call the tower on its one channel, which carries every call to both radios.
    const std::vector<Json> first = run.Tx("Brighton Beach_TWR - This is GL-01");
    const std::vector<Json> second = run.Tx("Brighton Beach_TWR - This is GL-02");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]["ch"], second[0]["ch"]);
}

TEST(InTheSimulator, AVesselDeletedOnItsApproachFreesItsPadAndNothingElseStops) {
    const PlanRun run = RunPlan("deletion");
    ExpectAgreement(run);
    ASSERT_EQ(run.Tx("GL-02 You are cleared for Approach to Landing Pad 2.").size(), 1u);
    EXPECT_EQ(run.Tx("GL-03 You are cleared for Approach to Landing Pad 2.").size(), 1u);
    // The ship page shows GL-02 before it is gone, and stays open blank after.
    EXPECT_THAT(ReadAll(run.dir / "screens" / "GL-01-1-55.txt"), HasSubstr("GL-02"));
    const std::string after = ReadAll(run.dir / "screens" / "GL-01-1-62.txt");
    EXPECT_THAT(after, HasSubstr("Ship Information"));
    EXPECT_THAT(after, Not(HasSubstr("GL-02")));
}

TEST(InTheSimulator, ASessionEndedWithARequestPendingExitsCleanly) {
    const PlanRun run = RunPlan("session-end");
    ExpectAgreement(run);
    EXPECT_EQ(run.Tx("Brighton Beach_TWR - This is GL-01").size(), 1u);
    EXPECT_TRUE(run.Tx("Roger GL-01").empty());
}

}  // namespace
}  // namespace zsim::orbiter
