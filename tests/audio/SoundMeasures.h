// Measures of mono 16-bit sound for the audio tests: the stretches that are not silent, the
// mean pitch of a voice, and the power at one frequency.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zsim::audio::test {

struct Stretch {
    size_t begin = 0;  // first sample
    size_t end = 0;    // one past the last
};

// Runs of sound separated by at least `minSilence` samples that are exactly zero.
inline std::vector<Stretch> SoundStretches(const std::vector<std::int16_t>& samples,
                                           size_t minSilence) {
    std::vector<Stretch> found;
    size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && samples[i] == 0)
            ++i;
        if (i == samples.size())
            break;
        Stretch s{i, i};
        size_t zeros = 0;
        for (; i < samples.size() && zeros < minSilence; ++i) {
            zeros = samples[i] == 0 ? zeros + 1 : 0;
            if (samples[i] != 0)
                s.end = i + 1;
        }
        found.push_back(s);
    }
    return found;
}

// Mean fundamental frequency, Hz, over the voiced 40 ms frames (normalised autocorrelation
// peak above 0.6 between 60 and 400 Hz).
inline double MeanPitch(const std::vector<std::int16_t>& samples, int rate) {
    const size_t frame = static_cast<size_t>(rate) / 25;
    const size_t minLag = static_cast<size_t>(rate / 400);
    const size_t maxLag = static_cast<size_t>(rate / 60);
    double sum = 0.0;
    int voiced = 0;
    for (size_t start = 0; start + frame + maxLag <= samples.size(); start += frame / 2) {
        double energy = 0.0;
        for (size_t i = 0; i < frame; ++i)
            energy += double(samples[start + i]) * samples[start + i];
        if (energy / frame < 500.0 * 500.0)
            continue;
        double best = 0.0;
        size_t bestLag = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0.0;
            double yy = 0.0;
            for (size_t i = 0; i < frame; ++i) {
                xy += double(samples[start + i]) * samples[start + i + lag];
                yy += double(samples[start + i + lag]) * samples[start + i + lag];
            }
            const double r = xy / std::sqrt(energy * yy + 1.0);
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        if (best > 0.6) {
            sum += double(rate) / double(bestLag);
            ++voiced;
        }
    }
    return voiced ? sum / voiced : 0.0;
}

// Mean power at `hz` (Goertzel), for samples scaled to [-1, 1].
inline double PowerAt(const std::vector<std::int16_t>& samples, int rate, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::int16_t x : samples) {
        const double s = x / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return power / (double(samples.size()) * samples.size());
}

}  // namespace zsim::audio::test
