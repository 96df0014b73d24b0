// One transmission as a WAV in memory, as the browser cockpit asks for it: a file libsndfile
// reads back, from whichever thread asks, and nothing for a call without a voice.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sim/audio/RadioClip.h"
#include "sim/audio/RadioSound.h"
#include "sim/audio/Speech.h"

namespace {

using namespace zsim::audio;

const RadioCall kReply{3.0, 1, "Alpha_TWR", "GL-01", "message", "Alpha_TWR - Roger GL-01", true};

// Frames of the WAV in `bytes` (through a file, as a browser would keep it), or -1 when it is
// not a mono 16-bit WAV at the speech's rate.
sf_count_t Frames(const std::string& bytes, const std::string& name) {
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return -1;
    sf_close(f);
    std::filesystem::remove(path);
    const bool shape = info.channels == 1 && info.samplerate == kSpeechRate &&
                       info.format == (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return shape ? info.frames : -1;
}

TEST(RadioClipTest, ClipsMadeOnTwoThreadsAtOnceAreBothWholeWavFiles) {
    std::string a;
    std::string b;
    std::thread first([&] { a = RadioClipWav(kReply, NoiseSeed(1, 4)); });
    std::thread second([&] { b = RadioClipWav(kReply, NoiseSeed(1, 5)); });
    first.join();
    second.join();
    // Key-up, over a second of speech, squelch tail.
    EXPECT_GT(Frames(a, "a.wav"), kSpeechRate);
    EXPECT_GT(Frames(b, "b.wav"), kSpeechRate);
}

TEST(RadioClipTest, ACallWithNothingToSayHasNoClip) {
    RadioCall list = kReply;
    list.kind = "list";
    RadioCall silent = kReply;
    silent.text.clear();
    EXPECT_EQ(RadioClipWav(list, 1), "");
    EXPECT_EQ(RadioClipWav(silent, 1), "");
}

}  // namespace
