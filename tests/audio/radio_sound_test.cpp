// The radio's sound: the voice band only, one unbroken sound per transmission, noise from the
// seed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/audio/RadioSound.h"
#include "tests/audio/SoundMeasures.h"

namespace {

using namespace zsim::audio;

constexpr int kRate = 22050;

// Sums one sine per frequency, each with a peak of 0.05 of full scale. Three tones together stay
// within 0.15, about 4915 of 32767, so the cast to 16 bits cannot overflow.
std::vector<std::int16_t> Tones(std::initializer_list<double> hz, double seconds) {
    std::vector<std::int16_t> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double x = 0.0;
        for (double f : hz)
            x += 0.05 * std::sin(2.0 * std::numbers::pi * f * i / kRate);
        out[i] = static_cast<std::int16_t>(std::lround(x * 32767.0));
    }
    return out;
}

TEST(RadioSoundTest, PassesTheVoiceBandAndCutsWhatLiesOutside) {
    // With hiss and tail at zero, what is measured in the output comes from the tones rather than
    // from added noise.
    RadioSoundShape quiet;
    quiet.hiss = 0.0;
    quiet.tail = 0.0;
    const std::vector<std::int16_t> in = Tones({100.0, 1000.0, 7000.0}, 1.0);
    const std::vector<std::int16_t> out = OnTheAir(in, kRate, 1, quiet);
    auto gain = [&](double hz) {
        // The root of a power ratio is an amplitude ratio, so the 0.1 limits below mean a tenth of
        // the amplitude kept at 1000 Hz.
        return std::sqrt(test::PowerAt(out, kRate, hz) / test::PowerAt(in, kRate, hz));
    };
    // Against the middle of the band, whatever the level stage made of it.
    const double passed = gain(1000.0);
    EXPECT_GT(passed, 0.5);
    EXPECT_LT(gain(100.0), 0.1 * passed);
    EXPECT_LT(gain(7000.0), 0.1 * passed);
}

TEST(RadioSoundTest, EveryVoiceGoesOutAtTheSameLevel) {
    RadioSoundShape quiet;
    quiet.hiss = 0.0;
    quiet.tail = 0.0;
    auto level = [&](double amplitude) {
        std::vector<std::int16_t> in = Tones({700.0, 1300.0}, 0.5);
        // The inputs differ tenfold in amplitude, yet their outputs must agree within 5 %. Even
        // doubled, the two tones peak at no more than 0.2 of full scale, so the cast does not
        // overflow.
        for (std::int16_t& s : in)
            s = static_cast<std::int16_t>(s * amplitude);
        return std::sqrt(test::PowerAt(OnTheAir(in, kRate, 1, quiet), kRate, 700.0));
    };
    EXPECT_NEAR(level(0.2), level(2.0), 0.05 * level(2.0));
}

TEST(RadioSoundTest, OneTransmissionIsOneSoundWithKeyUpAndSquelchTail) {
    const std::vector<std::int16_t> voice(kRate / 2, 0);  // half a second of nothing said
    RadioSoundShape shape;
    const std::vector<std::int16_t> out = OnTheAir(voice, kRate, 7, shape);
    // Key-up and squelch tail are cut to whole samples separately; cutting their sum once could
    // give one sample more.
    const size_t expected = static_cast<size_t>(shape.keyUp * kRate) + voice.size() +
                            static_cast<size_t>(shape.squelchTail * kRate);
    EXPECT_EQ(out.size(), expected);
    const auto stretches = test::SoundStretches(out, 1);
    // The voice is all zeros, so a single stretch from first to last sample means the added sound
    // fills the speech part as well.
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].begin, 0u);
    EXPECT_EQ(stretches[0].end, out.size());
}

TEST(RadioSoundTest, TheNoiseComesFromTheSeed) {
    const std::vector<std::int16_t> voice = Tones({500.0}, 0.3);
    EXPECT_EQ(OnTheAir(voice, kRate, NoiseSeed(1, 4)), OnTheAir(voice, kRate, NoiseSeed(1, 4)));
    // Each inequality changes one argument of NoiseSeed, so both must affect the noise.
    EXPECT_NE(OnTheAir(voice, kRate, NoiseSeed(1, 4)), OnTheAir(voice, kRate, NoiseSeed(1, 5)));
    EXPECT_NE(OnTheAir(voice, kRate, NoiseSeed(1, 4)), OnTheAir(voice, kRate, NoiseSeed(2, 4)));
}

}  // namespace
