// Speech from the engine: each station's voice measurably its own.
#include "sim/audio/Speech.h"

#include <gtest/gtest.h>

#include "sim/audio/Voice.h"
#include "tests/audio/SoundMeasures.h"

namespace {

using namespace zsim::audio;

// Speaks one fixed sentence in three voices and compares their mean pitch, so that the words
// cannot account for a difference; a second test passes empty text.
const char* const kSentence = "Golf Lima zero one Please turn heading zero niner zero.";

TEST(SpeechTest, TwoStationsOfOneBaseAndAPilotDifferInMeanPitch) {
    Speech speech;
    ASSERT_TRUE(speech.Ready());
    const double tower =
        test::MeanPitch(speech.Say(kSentence, VoiceFor("Alpha_TWR")), speech.SampleRate());
    const double ground =
        test::MeanPitch(speech.Say(kSentence, VoiceFor("Alpha_GND")), speech.SampleRate());
    const double pilot =
        test::MeanPitch(speech.Say(kSentence, VoiceFor("GL-01")), speech.SampleRate());
    // A pitch at or near zero stops the test here, before apart divides by the lower value.
    ASSERT_GT(tower, 60.0);
    ASSERT_GT(ground, 60.0);
    ASSERT_GT(pilot, 60.0);
    // The gap is measured against the lower pitch: 100 and 112 Hz are 0.12 apart and pass, 100 and
    // 105 Hz fail.
    auto apart = [](double a, double b) { return std::abs(a - b) / std::min(a, b); };
    EXPECT_GT(apart(tower, ground), 0.10) << tower << " Hz against " << ground << " Hz";
    EXPECT_GT(apart(tower, pilot), 0.10) << tower << " Hz against " << pilot << " Hz";
}

TEST(SpeechTest, NothingToSayGivesNoSamples) {
    Speech speech;
    EXPECT_TRUE(speech.Say("", VoiceFor("Alpha_TWR")).empty());
}

}  // namespace
