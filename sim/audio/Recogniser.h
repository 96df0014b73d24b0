// Speech recognition of radio words with pocketsphinx and its American English model (Debian's
// pocketsphinx-en-us), against a grammar given as word sequences: what may be said, phrase by
// phrase, and optionally a vocabulary of which any sequence may be said (a loop that catches
// whatever is no phrase, so that speech outside the phrases is heard as what it is instead of
// as the nearest phrase).
//
// Words are lower-case letters and apostrophes; the model's dictionary gives their sounds, and a
// word it lacks (a base's name) is sounded out by the speech engine's own lexicon, as the speech
// engine says it. A Recogniser is used by one thread at a time; several may exist at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zsim::audio {

struct Grammar {
    std::vector<std::string> phrases;     // each a sequence of words, said whole
    std::vector<std::string> vocabulary;  // words of which any sequence may be said instead
    double loopWeight = 0.05;             // how likely the vocabulary loop is against a phrase
};

// The words of `text` as the recogniser writes them: lower case, punctuation and hyphens gone
// ("Take-off." is "take off"), anything but letters and apostrophes dropped.
std::vector<std::string> RecognitionWords(const std::string& text);
std::string JoinWords(const std::vector<std::string>& words);

class Recogniser {
public:
    // Loads the model and its dictionary (a second or so); Ready() is false, with the reason in
    // Error(), when they are missing.
    Recogniser();
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }

    // Replaces the grammar. False, with the reason in Error(), when it has no phrase and no
    // vocabulary or the decoder refuses it.
    bool SetGrammar(const Grammar& grammar);
    // The words heard in mono 16-bit samples at `rate` Hz (16,000: the model's rate; any other
    // is resampled), separated by single spaces; empty when nothing was heard or there is no
    // grammar.
    std::string Recognise(const std::vector<std::int16_t>& samples, int rate);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace zsim::audio
