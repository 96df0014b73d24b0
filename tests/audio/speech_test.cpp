// Speech from the engine: the pitch a voice asks for is the pitch it has, pilots speak at a pace
// a listener follows, and the same words in the same voice are the same samples.
#include "sim/audio/Speech.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/audio/Recogniser.h"
#include "sim/audio/Voice.h"
#include "tests/audio/SoundMeasures.h"

namespace {

using namespace zsim::audio;

const char* const kSentence = "Golf Lima zero one Please turn heading zero niner zero.";

TEST(SpeechTest, EveryVoiceSpeaksAtThePitchItAsksFor) {
    // The rows ask the same synth for several pitches, so a voice that ignored the request would
    // miss some of them.
    struct Row {
        SynthVoice synth;
        double pitch;
    } rows[] = {
        {SynthVoice::Rms, 86.0},   {SynthVoice::Rms, 100.0},   {SynthVoice::Rms, 123.0},
        {SynthVoice::Slt, 160.0},  {SynthVoice::Slt, 195.0},   {SynthVoice::Awb, 110.0},
        {SynthVoice::Kal16, 90.0}, {SynthVoice::Kal16, 128.0},
    };
    // One engine serves all rows, so a pitch left over from the row before would show as a wrong
    // measurement.
    Speech speech;
    for (const Row& row : rows) {
        Voice voice;
        voice.synth = row.synth;
        voice.pitch = row.pitch;
        const double measured = test::MeanPitch(speech.Say(kSentence, voice), kSpeechRate);
        // The tolerance is relative: 86 Hz may be off by 5.16 Hz, 195 Hz by 11.7 Hz.
        EXPECT_NEAR(measured, row.pitch, 0.06 * row.pitch)
            << SynthVoiceName(row.synth) << " at " << row.pitch << " Hz";
    }
}

TEST(SpeechTest, PilotsSpeakAtMostAbout170WordsAMinute) {
    const std::string request = "Alpha Tower, Golf Lima zero one, request approach to Alpha";
    const double words = static_cast<double>(RecognitionWords(request).size());
    Speech speech;
    for (const char* pilot : {"GL-01", "GL-02", "SH-03", "N42X", "Discovery", "HX-02"}) {
        const auto samples = speech.Say(request, VoiceFor(pilot));
        // Samples over rate give seconds, and pauses inside the speech count too. At the limit of
        // 175, ten words must last at least 3.43 s.
        const double minutes = static_cast<double>(samples.size()) / kSpeechRate / 60.0;
        EXPECT_LE(words / minutes, 175.0) << pilot;
    }
}

TEST(SpeechTest, TheSameWordsInTheSameVoiceAreTheSameSamples) {
    Speech speech;
    const Voice tower = VoiceFor("Alpha_TWR");
    const auto first = speech.Say(kSentence, tower);
    // Other voices speak in between, so state they left in the engine would make the second
    // rendering differ.
    speech.Say("Bravo Ground, Roger Golf Lima zero two", VoiceFor("Bravo_GND"));
    speech.Say("Request approach", VoiceFor("GL-02"));
    // Without this check, two empty results would pass as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(speech.Say(kSentence, tower), first);
}

TEST(SpeechTest, NothingToSayGivesNoSamples) {
    Speech speech;
    EXPECT_TRUE(speech.Say("", VoiceFor("Alpha_TWR")).empty());
    // Text of only spaces and punctuation counts as nothing to say, just like the empty string.
    EXPECT_TRUE(speech.Say(" , ", VoiceFor("Alpha_TWR")).empty());
}

}  // namespace
