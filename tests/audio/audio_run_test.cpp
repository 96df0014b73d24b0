// zentrel-sim run --audio as a user runs it, on the bundled root with the real modules: the WAV
// read back, its sounds counted against the transcript, and the same run giving the same bytes.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/audio/AudioFiles.h"
#include "tests/audio/SoundMeasures.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using zsim::audio::test::ReadLines;
using zsim::audio::test::ReadWav;
using zsim::audio::test::SoundStretches;
using zsim::audio::test::Wav;

using Result = zsim::test::ShellResult;
using zsim::test::Shell;

// Outputs of this process, removed at the end unless a test failed.
fs::path OutDir(const std::string& name) {
    // Each test passes a name of its own, so the tests of this process write side by side without
    // touching each other's files. The parent path must stay the one given to kCleanup below, or
    // the outputs would outlive a passing run.
    return zsim::test::FreshDir(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "audio") / name);
}

// The pointer is never read; it exists so that the registration runs during static initialisation,
// before main starts the tests. googletest takes ownership of the environment, so nothing here
// deletes it.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(
    new zsim::test::RemoveWhenPassed(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "audio")));

// The path comes back already in single quotes, so a root directory with spaces stays one shell
// word. Callers append it as it is and quote only the paths they build themselves.
std::string Scenario(const char* name) {
    return std::string("'") + ZENTREL_ROOT_DIR + "/scenarios/" + name + ".toml'";
}

// The arguments go to the shell unescaped, so each caller has to quote its paths and put a space
// between options.
Result RunSim(const std::string& args) {
    return Shell(std::string("'") + ZENTREL_SIM + "' run -q " + args);
}

// The transmissions with something to say: messages and requests with text.
std::vector<Json> SpokenTransmissions(const fs::path& transcript) {
    // File order is kept, because the first test pairs the result with the cues by index.
    std::vector<Json> spoken;
    for (const Json& e : ReadLines(transcript)) {
        // The order of the conditions matters: "text" is read only once the event is known to be a
        // transmission other than a list, so other events need no such field. A text of spaces
        // alone counts as nothing said.
        if (e["ev"] == "tx" && e["kind"] != "list" &&
            e["text"].get<std::string>().find_first_not_of(' ') != std::string::npos)
            spoken.push_back(e);
    }
    return spoken;
}

// A file that cannot be opened gives an empty string, not an error, so two missing files would
// compare equal. Callers need a check on the size as well.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioRunTest, EveryTransmissionWithWordsIsOneSoundAtItsCue) {
    const fs::path dir = OutDir("whole");
    const Result r =
        RunSim(Scenario("two-pilots") + " --transcript '" + (dir / "t.jsonl").string() +
               "' --audio '" + (dir / "radio.wav").string() + "'");
    // Stop here on a failed run, since the files read next might not exist; the program's output
    // is shown as the reason.
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> spoken = SpokenTransmissions(dir / "t.jsonl");
    const std::vector<Json> cues = ReadLines(dir / "radio.cues.jsonl");
    const Wav wav = ReadWav(dir / "radio.wav");
    ASSERT_EQ(wav.channels, 1);
    ASSERT_GT(wav.rate, 8000);

    // Silence between two transmissions is at least 0.4 s; within one there is none.
    const auto sounds = SoundStretches(wav.samples, static_cast<size_t>(wav.rate / 5));
    // The loop below uses one index for all three lists, so their sizes must agree before it
    // starts. The lower bound keeps a nearly empty scenario from passing.
    ASSERT_GT(spoken.size(), 20u);
    ASSERT_EQ(sounds.size(), spoken.size());
    ASSERT_EQ(cues.size(), spoken.size());
    double lastEnd = 0.0;
    for (size_t i = 0; i < spoken.size(); ++i) {
        EXPECT_EQ(cues[i]["text"], spoken[i]["text"]) << i;
        EXPECT_EQ(cues[i]["from"], spoken[i]["from"]) << i;
        EXPECT_DOUBLE_EQ(cues[i]["t"].get<double>(), spoken[i]["t"].get<double>()) << i;
        const double start = double(sounds[i].begin) / wav.rate;
        const double end = double(sounds[i].end) / wav.rate;
        // Cue times are seconds from the start of the WAV and may be off by one sample, which at
        // 16000 Hz would be 0.0000625 s.
        EXPECT_NEAR(cues[i]["start"].get<double>(), start, 1.0 / wav.rate) << i;
        EXPECT_NEAR(cues[i]["end"].get<double>(), end, 1.0 / wav.rate) << i;
        // One channel: the next waits for the last, and no silence is longer than 2 s.
        if (i > 0) {
            EXPECT_GE(start - lastEnd, 0.4 - 1e-3) << i;
            EXPECT_LE(start - lastEnd, 2.0 + 1e-3) << i;
        }
        // A much shorter stretch would mean a transmission that was cut off or is mostly silent.
        EXPECT_GT(end - start, 0.8) << cues[i]["text"];
        lastEnd = end;
    }
    EXPECT_EQ(cues[0]["spoken"], "Alpha Tower, This is Golf Lima zero one");
}

TEST(AudioRunTest, TheSameScenarioAndSeedGiveTheSameBytes) {
    const fs::path a = OutDir("same-a");
    const fs::path b = OutDir("same-b");
    const fs::path c = OutDir("other-seed");
    // The seed is the only thing that differs between the three runs: a and b share 5, c has 6.
    for (const auto& [dir, seed] : {std::pair{a, 5}, std::pair{b, 5}, std::pair{c, 6}}) {
        const Result r = RunSim(Scenario("landing") + " --seed " + std::to_string(seed) +
                                " --audio '" + (dir / "radio.wav").string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    const std::string wav = Bytes(a / "radio.wav");
    // Without this, empty or missing files would satisfy the equality below.
    EXPECT_GT(wav.size(), 100000u);
    EXPECT_EQ(wav, Bytes(b / "radio.wav"));
    EXPECT_EQ(Bytes(a / "radio.cues.jsonl"), Bytes(b / "radio.cues.jsonl"));
    EXPECT_NE(wav, Bytes(c / "radio.wav"));  // the noise follows the seed
}

TEST(AudioRunTest, ListeningToOneVesselKeepsOnlyWhatItsRadiosHeard) {
    const fs::path dir = OutDir("listen");
    const Result r =
        RunSim(Scenario("two-pilots") + " --audio '" + (dir / "all.wav").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    // Same scenario and no seed option in either run, so the cues of the first serve as the full
    // list to compare this one with.
    const Result l = RunSim(Scenario("two-pilots") + " --audio '" + (dir / "gl02.wav").string() +
                            "' --audio-listen GL-02");
    ASSERT_EQ(l.status, 0) << l.out;
    const std::vector<Json> all = ReadLines(dir / "all.cues.jsonl");
    const std::vector<Json> heard = ReadLines(dir / "gl02.cues.jsonl");
    size_t own = 0;
    for (const Json& cue : all) {
        // Only delivered cues are counted here, while the count over the listener's file takes any
        // cue from or to GL-02. An undelivered one that slipped into that file would therefore
        // make the two counts differ.
        if (cue["delivered"] == true && (cue["from"] == "GL-02" || cue["to"] == "GL-02"))
            ++own;
    }
    size_t heardOwn = 0;
    for (const Json& cue : heard) {
        if (cue["from"] == "GL-02" || cue["to"] == "GL-02")
            ++heardOwn;
        // GL-01's landing at Alpha, long after GL-02 moved to Bravo's tower.
        EXPECT_NE(cue["text"], "GL-01 You are cleared for Landing on Pad 1. ");
    }
    EXPECT_EQ(heardOwn, own);
    // Together with the next check this bounds the result on both sides: some traffic is left out,
    // yet something beyond GL-02's own is kept.
    EXPECT_LT(heard.size(), all.size());
    EXPECT_GT(heard.size(), own);  // the other pilot's traffic while both were on Alpha's tower
    const Wav wav = ReadWav(dir / "gl02.wav");
    // The sound has to be filtered like the cue list: one stretch for each cue kept, parted by at
    // least 0.2 s of zeros.
    EXPECT_EQ(SoundStretches(wav.samples, static_cast<size_t>(wav.rate / 5)).size(), heard.size());
}

TEST(AudioRunTest, BadAudioArgumentsStopTheRunWithTheReason) {
    const fs::path dir = OutDir("bad");
    struct Row {
        std::string args;
        const char* says;
    } rows[] = {
        {Scenario("landing") + " --audio /nonexistent-dir/radio.wav --transcript '" +
             (dir / "t.jsonl").string() + "'",
         "cannot write /nonexistent-dir/radio.wav: No such file or directory"},
        {Scenario("landing") + " --audio '" + (dir / "x.wav").string() + "' --audio-listen GL-99",
         "has no vessel GL-99"},
        {Scenario("landing") + " --audio-listen GL-01", "--audio-listen requires --audio"},
    };
    // The first row also names a transcript in dir, so the emptiness check at the end covers a run
    // where one output is possible and the other is not.
    for (const Row& row : rows) {
        const Result r = RunSim(row.args);
        EXPECT_NE(r.status, 0) << row.args;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << row.args << "\n" << r.out;
    }
    // A run that cannot start leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
