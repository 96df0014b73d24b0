// The files zentrel-sim writes beside a run's radio, read back for the audio tests: a WAV with
// libsndfile, and the JSON Lines of the cues and the transcript.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zsim::audio::test {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Empty (rate 0) when the file is not a sound file libsndfile reads.
inline Wav ReadWav(const std::filesystem::path& path) {
    Wav w;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return w;
    w.rate = info.samplerate;
    w.channels = info.channels;
    w.samples.resize(static_cast<size_t>(info.frames * info.channels));
    w.samples.resize(static_cast<size_t>(
        sf_read_short(f, w.samples.data(), static_cast<sf_count_t>(w.samples.size()))));
    sf_close(f);
    return w;
}

inline bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                     int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    const auto n = static_cast<sf_count_t>(samples.size());
    const bool wrote = sf_write_short(f, samples.data(), n) == n;
    return sf_close(f) == 0 && wrote;
}

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace zsim::audio::test
