#include "sim/audio/RadioSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zsim::audio {

namespace {

// splitmix64: small, fast, and the same sequence on every platform (unlike the distributions
// of <random>).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    double Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }

private:
    std::uint64_t state_;
};

// One second-order section (the audio EQ cookbook's Butterworth low- and high-pass).
class Biquad {
public:
    static Biquad LowPass(double cutoff, double rate) { return Make(cutoff, rate, false); }
    static Biquad HighPass(double cutoff, double rate) { return Make(cutoff, rate, true); }

    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static Biquad Make(double cutoff, double rate, bool high) {
        const double w = 2.0 * std::numbers::pi * cutoff / rate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q = 1/sqrt(2)
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        Biquad f;
        f.b0_ = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
        f.b1_ = (high ? -(1.0 + c) : (1.0 - c)) / a0;
        f.b2_ = f.b0_;
        f.a1_ = -2.0 * c / a0;
        f.a2_ = (1.0 - alpha) / a0;
        return f;
    }

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// 300 to 3400 Hz, two sections on each side (24 dB per octave).
class VoiceBand {
public:
    explicit VoiceBand(double rate)
        : high_{Biquad::HighPass(300.0, rate), Biquad::HighPass(300.0, rate)},
          low_{Biquad::LowPass(3400.0, rate), Biquad::LowPass(3400.0, rate)} {}
    double operator()(double x) {
        for (Biquad& f : high_)
            x = f(x);
        for (Biquad& f : low_)
            x = f(x);
        return x;
    }

private:
    Biquad high_[2];
    Biquad low_[2];
};

std::int16_t ToSample(double x) {
    long s = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
    // Silence between transmissions is exact zeros; a transmission never has one.
    if (s == 0)
        s = x < 0.0 ? -1 : 1;
    return static_cast<std::int16_t>(s);
}

}  // namespace

std::uint64_t NoiseSeed(std::uint64_t runSeed, std::uint64_t index) {
    Noise mix(runSeed * 0x100000001B3ull ^ (index + 1) * 0x9E3779B97F4A7C15ull);
    mix.Next();
    return static_cast<std::uint64_t>((mix.Next() + 1.0) * 0x1.0p62);
}

std::vector<std::int16_t> OnTheAir(const std::vector<std::int16_t>& voice, int rate,
                                   std::uint64_t seed, const RadioSoundShape& shape) {
    const size_t keyUp = static_cast<size_t>(shape.keyUp * rate);
    const size_t tail = static_cast<size_t>(shape.squelchTail * rate);
    std::vector<std::int16_t> out;
    out.reserve(keyUp + voice.size() + tail);
    Noise noise(seed);
    VoiceBand speechBand(rate);
    VoiceBand limitedBand(rate);
    VoiceBand noiseBand(rate);
    // A little drive into a soft limiter, as a transmitter's audio stage does, and the voice band
    // again after it, so that the limiter's overtones stay off the air.
    auto transmit = [&](double x) { return limitedBand(std::tanh(1.6 * speechBand(x))); };
    // The hiss is band-limited like the voice; the band-pass takes about two thirds of its power.
    const double hiss = shape.hiss * 1.7;
    for (size_t i = 0; i < keyUp; ++i)
        out.push_back(ToSample(hiss * noiseBand(noise.Next())));
    // The transmitter's level control: every voice goes out as loud as the next.
    double power = 0.0;
    for (std::int16_t s : voice)
        power += static_cast<double>(s) * s;
    const double rms = voice.empty() ? 0.0 : std::sqrt(power / static_cast<double>(voice.size()));
    const double gain = rms > 1.0 ? shape.level * 32768.0 / rms : 0.0;
    for (std::int16_t s : voice) {
        const double speech = transmit(gain * s / 32768.0);
        out.push_back(ToSample(0.75 * speech + hiss * noiseBand(noise.Next())));
    }
    for (size_t i = 0; i < tail; ++i) {
        // The burst rises fast and falls off as the receiver mutes.
        const double phase = static_cast<double>(i) / static_cast<double>(tail);
        const double envelope = std::min(1.0, phase * 20.0) * (1.0 - phase * phase);
        const double burst = shape.tail * 1.7 * envelope + hiss * (1.0 - phase);
        out.push_back(ToSample(burst * noiseBand(noise.Next()) + 0.6 * transmit(0.0)));
    }
    return out;
}

}  // namespace zsim::audio
