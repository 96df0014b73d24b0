// The pilot talks, end to end: zentrel-sim runs a scenario whose pilot speaks recordings into the
// radio (do = "say"), the real modules loaded; what the recogniser heard, the button it pressed
// and the controller's answer are read back from the transcript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"
#include "tests/audio/AudioFiles.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using zsim::audio::test::ReadLines;
using zsim::audio::test::WriteWav;

fs::path OutDir(const std::string& name) {
    return zsim::test::FreshDir(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "spoken") / name);
}

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(
    new zsim::test::RemoveWhenPassed(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "spoken")));

// `words` as GL-01's pilot says them into the microphone, in its own voice.
void Record(const fs::path& file, const std::string& words) {
    zsim::audio::Speech speech;
    ASSERT_TRUE(
        WriteWav(file, speech.Say(words, zsim::audio::VoiceFor("GL-01")), zsim::audio::kSpeechRate))
        << file;
}

// GL-01 flies toward Alpha, 40 km out, its Traffic Control display open; the pilot speaks each
// recording at its time.
std::string ScenarioText(const std::vector<std::pair<double, std::string>>& said) {
    std::string text = R"([simulation]
duration = 60

[[vessel]]
name = "GL-01"
body = "Earth"
lat = 28.5
lng = -81.00933
alt = 2000
heading = 90
speed = 150

[[event]]
at = 1
vessel = "GL-01"
do = "open"
)";
    for (const auto& [at, file] : said)
        text += "\n[[event]]\nat = " + std::to_string(at) +
                "\nvessel = \"GL-01\"\ndo = \"say\"\nfile = \"" + file + "\"\n";
    return text;
}

struct SimRun {
    zsim::test::ShellResult result;
    std::vector<Json> events;
};

SimRun RunScenario(const fs::path& dir, const std::string& text) {
    { std::ofstream(dir / "talk.toml") << text; }
    SimRun run;
    run.result = zsim::test::Shell(std::string("'") + ZENTREL_SIM + "' run -q '" +
                                   (dir / "talk.toml").string() + "' --transcript '" +
                                   (dir / "t.jsonl").string() + "'");
    if (run.result.status == 0)
        run.events = ReadLines(dir / "t.jsonl");
    return run;
}

std::vector<Json> OfKind(const std::vector<Json>& events, const std::string& ev) {
    std::vector<Json> out;
    for (const Json& e : events)
        if (e["ev"] == ev)
            out.push_back(e);
    return out;
}

// The first transmission from `from` whose text holds `part`, after `t`; null for none.
Json Heard(const std::vector<Json>& events, const std::string& from, const std::string& part,
           double t) {
    for (const Json& e : events)
        if (e["ev"] == "tx" && e["t"].get<double>() > t && e.value("from", Json()) == from &&
            e["text"].get<std::string>().find(part) != std::string::npos)
            return e;
    return nullptr;
}

TEST(SpokenRequestRunTest, ASpokenApproachRequestGoesOutAndIsAnswered) {
    const fs::path dir = OutDir("approach");
    Record(dir / "contact.wav", "Alpha Tower, this is Golf Lima zero one.");
    Record(dir / "departure.wav", "Alpha Tower, Golf Lima zero one, request departure.");
    Record(dir / "approach.wav", "Request approach.");
    const SimRun run = RunScenario(
        dir, ScenarioText({{15, "contact.wav"}, {25, "departure.wav"}, {35, "approach.wav"}}));
    ASSERT_EQ(run.result.status, 0) << run.result.out;

    const std::vector<Json> said = OfKind(run.events, "said");
    ASSERT_EQ(said.size(), 3u) << run.result.out;
    // The call signs on; departure is not offered in flight, so nothing is sent for it; the
    // approach request is.
    EXPECT_EQ(said[0]["code"], "CNTC") << said[0].dump();
    EXPECT_EQ(said[1]["code"], nullptr) << said[1].dump();
    EXPECT_EQ(said[1]["heard"], "alpha tower golf lima zero one request departure");
    EXPECT_NE(said[1]["why"].get<std::string>().find("not offered"), std::string::npos)
        << said[1].dump();
    EXPECT_EQ(said[2]["code"], "ACLR") << said[2].dump();

    // Each command sent is a button pressed at that moment, and nothing else is pressed.
    const std::vector<Json> inputs = OfKind(run.events, "input");
    ASSERT_EQ(inputs.size(), 2u) << run.result.out;
    EXPECT_DOUBLE_EQ(inputs[0]["t"].get<double>(), said[0]["t"].get<double>());
    EXPECT_DOUBLE_EQ(inputs[1]["t"].get<double>(), said[2]["t"].get<double>());

    // The request goes out from GL-01 to the tower, and the tower answers it.
    const Json request = Heard(run.events, "GL-01", "", said[2]["t"].get<double>() - 0.01);
    ASSERT_FALSE(request.is_null()) << run.result.out;
    EXPECT_EQ(request["to"], "Alpha_TWR");
    EXPECT_EQ(request["kind"], "request");
    EXPECT_FALSE(
        Heard(run.events, "Alpha_TWR", "Permission for approach granted", request["t"]).is_null())
        << run.result.out;
}

TEST(SpokenRequestRunTest, ARecordingThatCannotBeUsedStopsTheRunBeforeItStarts) {
    const fs::path dir = OutDir("bad");
    { std::ofstream(dir / "noise.wav") << "not a sound"; }
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"missing.wav", "no such file"}, Case{"noise.wav", "noise.wav"}}) {
        const SimRun run = RunScenario(dir, ScenarioText({{10, c.file}}));
        EXPECT_EQ(run.result.status, 2) << c.file << ": " << run.result.out;
        EXPECT_NE(run.result.out.find("talk.toml:"), std::string::npos) << run.result.out;
        EXPECT_NE(run.result.out.find(c.says), std::string::npos) << run.result.out;
    }
}

}  // namespace
