// say_wav FILE "WORDS": the words as GL-01's pilot says them into the microphone (flite, the
// pilot's own voice), with half a second of quiet before and a second and a half after, as a
// 16-bit mono WAV at 16 kHz. For the browser test, whose fake microphone plays FILE.
#include <cstdio>
#include <vector>

#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"
#include "tests/audio/AudioFiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: say_wav FILE WORDS\n");
        return 2;
    }
    using namespace zsim::audio;
    Speech speech;
    const std::vector<std::int16_t> words = speech.Say(argv[2], VoiceFor("GL-01"));
    std::vector<std::int16_t> samples(kSpeechRate / 2, 0);
    samples.insert(samples.end(), words.begin(), words.end());
    samples.resize(samples.size() + kSpeechRate * 3 / 2, 0);
    if (words.empty() || !test::WriteWav(argv[1], samples, kSpeechRate)) {
        std::fprintf(stderr, "say_wav: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
