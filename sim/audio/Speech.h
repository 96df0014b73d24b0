// Speech synthesis into memory with flite, offline: its voices are compiled into the program, so
// there are no data files to miss. A voice that takes no pitch target (rms) is moved to its pitch
// afterwards with Rubber Band, which keeps the formants, so a lower or higher rms still sounds
// like a person. flite keeps its voices and their settings in the process, so there is one
// Speech at a time (the constructor waits for an earlier one to go); the voices stay loaded
// until the process ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/audio/Voice.h"

namespace zsim::audio {

// Every voice speaks at this rate, and the radio's WAV files have it.
constexpr int kSpeechRate = 16000;

class Speech {
public:
    Speech();
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Mono 16-bit samples at kSpeechRate of `text` said in `voice`, without the engine's
    // leading and trailing silence. Empty when there is nothing to say. The same text and voice
    // give the same samples, whatever was said before.
    std::vector<std::int16_t> Say(const std::string& text, const Voice& voice);
};

// How the speech engine sounds out one lower-case word: its lexicon's phones ("ae1 l f ax0"),
// guessed from the spelling for a word it does not list; empty for no word. The lexicon is only
// read, so this needs no Speech and may be called while one speaks.
std::string Pronunciation(const std::string& word);

}  // namespace zsim::audio
