// How well the radio is understood: the demo's transmissions, as `zentrel-sim demo --audio`
// makes them, decoded by the recogniser (pocketsphinx) listening for the radio's vocabulary and
// the world's names, in the sender's voice as the speech engine makes it (clean) and cut by
// their cues from the demo's WAV (through the radio's sound). The word error rate of each is
// printed station by station and must stay below what a pilot can work with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/audio/Phraseology.h"
#include "sim/audio/Recogniser.h"
#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"
#include "tests/audio/AudioFiles.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim::audio;

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(
    new zsim::test::RemoveWhenPassed(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "words")));

// The names of the bundled world: its bases and planets.
const char* const kNames[] = {"Alpha", "Bravo", "Charlie", "Delta", "Earth", "Moon", "Tycho"};

struct Heard {
    std::string from;
    std::vector<std::string> said;  // the spoken form's words
    std::vector<std::int16_t> clean;
    std::vector<std::int16_t> radio;
};

// The demo's radio, run as `make demo` runs it; `clean`: each transmission said again in its
// sender's voice, without the radio.
std::vector<Heard> DemoRadio(bool clean) {
    const fs::path dir =
        zsim::test::FreshDir(zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "words") / "demo");
    const zsim::test::ShellResult r =
        zsim::test::Shell(std::string("'") + ZENTREL_SIM + "' demo -q --audio --root '" +
                          ZENTREL_ROOT_DIR + "' --out '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    const test::Wav wav = test::ReadWav(dir / "radio.wav");
    EXPECT_EQ(wav.rate, kSpeechRate);
    std::vector<Heard> heard;
    Speech speech;
    for (const auto& cue : test::ReadLines(dir / "radio.cues.jsonl")) {
        Heard h;
        h.from = cue["from"].is_string() ? cue["from"].get<std::string>() : "";
        h.said = RecognitionWords(cue["spoken"].get<std::string>());
        if (clean)
            h.clean = speech.Say(cue["spoken"].get<std::string>(), VoiceFor(h.from));
        const auto at = [&](const char* key) {
            return std::min(wav.samples.size(),
                            static_cast<size_t>(cue[key].get<double>() * wav.rate));
        };
        h.radio.assign(wav.samples.begin() + static_cast<long>(at("start")),
                       wav.samples.begin() + static_cast<long>(at("end")));
        heard.push_back(std::move(h));
    }
    return heard;
}

// Word-level edit distance: substitutions, insertions and deletions.
size_t WordErrors(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
    std::vector<size_t> row(heard.size() + 1);
    for (size_t j = 0; j <= heard.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= said.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= heard.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (said[i - 1] == heard[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[heard.size()];
}

struct Tally {
    size_t words = 0;
    size_t errors = 0;
    double Rate() const { return words ? 100.0 * static_cast<double>(errors) / words : 0.0; }
};

// The word error rate over all transmissions, in %, with each station's printed.
double ErrorRate(const std::vector<Heard>& heard, bool throughTheRadio) {
    Recogniser recogniser;
    EXPECT_TRUE(recogniser.Ready()) << recogniser.Error();
    std::vector<std::string> vocabulary = RadioVocabulary();
    vocabulary.insert(vocabulary.end(), std::begin(kNames), std::end(kNames));
    EXPECT_TRUE(recogniser.SetGrammar(AnySequence(vocabulary))) << recogniser.Error();

    std::map<std::string, Tally> byStation;
    Tally all;
    for (const Heard& h : heard) {
        const std::string decoded =
            recogniser.Recognise(throughTheRadio ? h.radio : h.clean, kSpeechRate);
        const size_t errors = WordErrors(h.said, RecognitionWords(decoded));
        // What was misheard, for the one reading a failure.
        if (errors > 0)
            std::printf("  %s said \"%s\", heard \"%s\"\n", h.from.c_str(),
                        JoinWords(h.said).c_str(), decoded.c_str());
        for (Tally* t : {&byStation[h.from], &all}) {
            t->words += h.said.size();
            t->errors += errors;
        }
    }
    std::printf("%s: word errors by station\n", throughTheRadio ? "through the radio" : "clean");
    for (const auto& [station, t] : byStation)
        std::printf("  %-10s %4zu words %5.1f %%\n", station.c_str(), t.words, t.Rate());
    std::printf("  %-10s %4zu words %5.1f %%\n", "all", all.words, all.Rate());
    return all.Rate();
}

TEST(IntelligibilityTest, TheCleanVoicesAreUnderstood) {
    const std::vector<Heard> heard = DemoRadio(true);
    ASSERT_GT(heard.size(), 40u);
    EXPECT_LE(ErrorRate(heard, false), 15.0);
}

TEST(IntelligibilityTest, TheVoicesThroughTheRadioAreUnderstood) {
    const std::vector<Heard> heard = DemoRadio(false);
    ASSERT_GT(heard.size(), 40u);
    EXPECT_LE(ErrorRate(heard, true), 35.0);
}

}  // namespace
