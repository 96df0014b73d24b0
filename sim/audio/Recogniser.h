// Speech recognition of radio words with pocketsphinx and its American English model (Debian's
// pocketsphinx-en-us), against a grammar given as a graph of words: every path from its start to
// its end is something that may be said, and each arc's probability weighs that word against the
// others leaving the same state (how a loop of any words, for whatever is no phrase, is made
// less likely than a phrase). The graph goes to the decoder as it is, a finite-state grammar, so
// no grammar text is parsed.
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

// States are numbered from 0; state 0 is the start and state 1 the end.
struct WordGraph {
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;
    struct Arc {
        int from = 0;
        int to = 0;
        std::string word;  // empty: the arc is taken without a word
        double probability = 1.0;
    };
    int states = 2;
    std::vector<Arc> arcs;

    int NewState() { return states++; }
    // Any sequence of one or more of the model's sounds from `from` to `to`, each sound a word
    // of its own: the garbage path, which takes what no word of the grammar fits. `probability`
    // is that of entering it, `perSound` that of each further sound.
    void AddAnySounds(int from, int to, double probability, double perSound);
    // The words of `text` (RecognitionWords) one after another from `from` to `to`, through new
    // states; the first word's arc has `probability`. An empty text is an arc without a word.
    void AddWords(int from, int to, const std::string& text, double probability = 1.0);
};

// Any sequence of one or more of the words of `vocabulary` (RecognitionWords of each entry).
WordGraph AnySequence(const std::vector<std::string>& vocabulary);

// The words of `text` as the recogniser writes them: lower case, punctuation and hyphens gone
// ("Take-off." is "take off"), anything but letters and apostrophes dropped.
std::vector<std::string> RecognitionWords(const std::string& text);
std::string JoinWords(const std::vector<std::string>& words);

class Recogniser {
public:
    // Loads the model and its dictionary (a second or so); Ready() is false, with the reason in
    // Error(), when they are missing. `wordInsertion`: the probability of each word said, against
    // a pause or a longer word (the default makes a pause in synthetic or radio speech a pause,
    // not a short word: "tower, this" is not "tower are this").
    explicit Recogniser(double wordInsertion = 1e-3);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }

    // Replaces the grammar. False, with the reason in Error(), when it has no word, a word
    // cannot be sounded out, or the decoder refuses it.
    bool SetGrammar(const WordGraph& grammar);
    // The words heard in mono 16-bit samples at `rate` Hz (16,000: the model's rate; any other
    // is resampled), separated by single spaces; empty when nothing was heard or there is no
    // grammar.
    std::string Recognise(const std::vector<std::int16_t>& samples, int rate);

    // What was heard: the words, and whether a stretch of it was taken for mere sounds (the
    // grammar's AnySounds path) rather than words.
    struct Hearing {
        std::string words;  // as Recognise gives them, the sounds left out
        bool sounds = false;
    };
    Hearing Hear(const std::vector<std::int16_t>& samples, int rate);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace zsim::audio
