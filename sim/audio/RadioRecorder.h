// The run's radio as a pilot hears it, written as a WAV file: every spoken transmission in the
// voice of its sender, on the air (RadioSound.h), laid on one timeline in simulation time
// (RadioTimeline.h). Beside FILE.wav, FILE.cues.jsonl gives each transmission's place in the
// audio.
//
// The run only records (Record copies a few strings); the speech is made when the run is over
// (Write), so the simulation step never waits for it. The files are opened before the run, so a
// path that cannot be written stops it before it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sim/audio/RadioTimeline.h"

namespace zsim::audio {

struct RecorderOptions {
    std::string file;    // the WAV file
    std::string listen;  // a vessel's name: only what its radios heard; empty: the whole channel
    std::uint64_t seed = 1;  // the run's seed: the noise of transmission i comes from it and i
};

// "out/radio.wav" -> "out/radio.cues.jsonl"; a name without ".wav" gets ".cues.jsonl" added.
inline std::string CuePath(const std::string& wavFile) {
    const std::string ext = ".wav";
    std::string stem = wavFile;
    if (stem.size() > ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0)
        stem.resize(stem.size() - ext.size());
    return stem + ".cues.jsonl";
}

class RadioRecorder {
public:
    // Null, with the reason in `error`, when a file cannot be opened for writing or audio is not
    // available in this build.
    static std::unique_ptr<RadioRecorder> Open(const RecorderOptions& options, std::string& error);
    ~RadioRecorder();
    RadioRecorder(const RadioRecorder&) = delete;
    RadioRecorder& operator=(const RadioRecorder&) = delete;

    void Record(const RadioCall& call);
    // Speaks, lays out and writes both files, then closes them. False, with the reason in
    // `error`, when a file cannot be written. Once only.
    bool Write(std::string& error);

    struct Impl;

private:
    explicit RadioRecorder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zsim::audio
