// Speech synthesis into memory with eSpeak NG, offline. The engine keeps its state in the
// process, so there is one Speech at a time (the constructor waits for an earlier one to go) and
// it is used from the thread that made it. The engine cannot be started again in a process once
// it has been stopped, so the first Speech starts it and it stays loaded until the process ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/audio/Voice.h"

namespace zsim::audio {

class Speech {
public:
    // Loads the engine and its language data; Ready() is false when they are missing.
    Speech();
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    bool Ready() const { return rate_ > 0; }
    int SampleRate() const { return rate_; }
    // Mono 16-bit samples at SampleRate() of `text` said in `voice`, without the engine's
    // leading and trailing silence. Empty when the engine is not ready or fails. The engine's
    // wave generator carries its phase from one utterance to the next, so the samples (not the
    // sound) depend on what was said before in the process: the same utterances in the same
    // order give the same samples.
    std::vector<std::int16_t> Say(const std::string& text, const Voice& voice);

private:
    int rate_ = 0;
};

}  // namespace zsim::audio
