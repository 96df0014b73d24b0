/*
 * Turns audio samples into words with one pocketsphinx decoder and a caller's word graph. The
 * constructor loads the model and adds its sounds as words; SetGrammar then checks a graph,
 * teaches the decoder the words it lacks and hands the graph over. Only after both have succeeded
 * do Recognise and Hear give anything: they bring the samples to the model's rate, decode them
 * whole and clean the result with RecognitionWords, which also makes the words in AddWords, so
 * both sides are spelt alike.
 */
#include "sim/audio/Recogniser.h"

#include <pocketsphinx.h>
#include <samplerate.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "sim/audio/Speech.h"

namespace zsim::audio {

namespace {

// Debian's pocketsphinx-en-us lays its model out here.
constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us/en-us";
constexpr const char* kDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
constexpr int kModelRate = 16000;
// SetGrammar hands over each graph under this one name, so a new grammar takes the place of the
// last.
constexpr const char* kSearch = "radio";
// The model's sounds (its context-independent phones but silence).
constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                   "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                   "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                   "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// A sound as a word of the grammar: "+" and the phone in lower case. No word of the dictionary
// or of RecognitionWords has a "+".
std::string SoundWord(const char* phone) {
    // The shift to lower case holds for capital letters only, which is all that kPhones has: "AA"
    // gives "+aa". Hear knows a sound by the "+".
    std::string word = "+";
    for (const char* c = phone; *c; ++c)
        word += static_cast<char>(*c - 'A' + 'a');
    return word;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || c == '\'';
}

// flite's phones ("ae1", "ax0") in the model's phone set ("AE", "AH").
std::string ModelPhones(const std::string& flitePhones) {
    std::istringstream in(flitePhones);
    std::string phone;
    std::string out;
    while (in >> phone) {
        // The stress digit goes first, or "ax0" would not match the test for "ax" below.
        while (!phone.empty() && phone.back() >= '0' && phone.back() <= '9')
            phone.pop_back();
        if (phone.empty() || phone == "pau")
            continue;
        // The model has no AX among its phones; AH stands in for it.
        if (phone == "ax")
            phone = "ah";
        for (char& c : phone)
            c = static_cast<char>(c - 'a' + 'A');
        out += (out.empty() ? "" : " ") + phone;
    }
    return out;
}

// An empty result means no audio or a failed conversion, and the callers take both as nothing
// heard.
std::vector<std::int16_t> ToModelRate(const std::vector<std::int16_t>& samples, int rate) {
    if (rate == kModelRate || samples.empty() || rate <= 0)
        return samples;
    std::vector<float> in(samples.size());
    src_short_to_float_array(samples.data(), in.data(), static_cast<int>(samples.size()));
    const double ratio = static_cast<double>(kModelRate) / rate;
    // Room for the expected length rounded up, and 16 frames to spare: 100 samples at 8000 Hz have
    // a ratio of 2 and get 216.
    std::vector<float> out(static_cast<size_t>(std::ceil(samples.size() * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = static_cast<long>(in.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        return {};
    // The converter may fill less than the room it was given, so the length is the count it
    // reports.
    std::vector<std::int16_t> result(static_cast<size_t>(data.output_frames_gen));
    src_float_to_short_array(out.data(), result.data(), static_cast<int>(result.size()));
    return result;
}

}  // namespace

// A separator ends a word, while any other unwanted character is dropped and the word goes on:
// "B52s" gives "bs".
std::vector<std::string> RecognitionWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // Separators in a row, as in "tower, this", add no empty word.
    auto flush = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (IsWordChar(c))
            word += c;
        else if (c == ' ' || c == '-' || c == '_' || c == ',' || c == '.' || c == '?' || c == '!' ||
                 c == ';' || c == ':' || c == '/')
            flush();
    }
    // The last word may have no separator after it.
    flush();
    return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Only the first arc carries the probability, so a phrase is weighted once however long it is. In
// a new graph, "cleared to land" from 0 to 1 makes the arcs 0-2, 2-3 and 3-1.
void WordGraph::AddWords(int from, int to, const std::string& text, double probability) {
    const std::vector<std::string> words = RecognitionWords(text);
    if (words.empty()) {
        arcs.push_back({from, to, "", probability});
        return;
    }
    int at = from;
    for (size_t i = 0; i < words.size(); ++i) {
        const int next = i + 1 == words.size() ? to : NewState();
        arcs.push_back({at, next, words[i], i == 0 ? probability : 1.0});
        at = next;
    }
}

// Two states make at least one sound compulsory, as the way out starts after a sound. A run of n
// sounds weighs probability times perSound to the power n - 1: with 0.1 and 0.5, three sounds
// weigh 0.025.
void WordGraph::AddAnySounds(int from, int to, double probability, double perSound) {
    const int loop = NewState();
    const int after = NewState();
    arcs.push_back({from, loop, "", probability});
    for (const char* phone : kPhones)
        arcs.push_back({loop, after, SoundWord(phone), 1.0});
    arcs.push_back({after, loop, "", perSound});
    arcs.push_back({after, to, "", 1.0});
}

WordGraph AnySequence(const std::vector<std::string>& vocabulary) {
    // start -> loop -word-> after -> end, and from after back to the loop for the next word.
    WordGraph g;
    const int loop = g.NewState();
    const int after = g.NewState();
    g.AddWords(WordGraph::kStart, loop, "");
    // A word shared by several entries gets one arc. With no words at all the graph has only
    // wordless arcs, and SetGrammar turns it down.
    std::set<std::string> seen;
    for (const std::string& entry : vocabulary)
        for (const std::string& w : RecognitionWords(entry))
            if (seen.insert(w).second)
                g.AddWords(loop, after, w);
    g.AddWords(after, loop, "");
    g.AddWords(after, WordGraph::kEnd, "");
    return g;
}

// Owns the decoder (freed with it) and its configuration (freed by the decoder).
struct Recogniser::Impl {
    ps_decoder_t* decoder = nullptr;
    // Changes only when a graph reaches the decoder: if SetGrammar turns one down before that, the
    // earlier grammar stays in use.
    bool hasGrammar = false;
    std::set<std::string> added;  // words sounded out by the speech engine

    ~Impl() {
        if (decoder)
            ps_free(decoder);
    }

    // The model's sounds as words of their own ("+aa" is AA), for AnySounds.
    bool AddSounds() {
        // The final 0 leaves the decoder's search as it is; the words count from the next grammar
        // set. Know finds them by lookup, so they never go to the speech engine.
        for (const char* phone : kPhones)
            if (ps_add_word(decoder, SoundWord(phone).c_str(), phone, 0) < 0)
                return false;
        return true;
    }

    // Every word of the grammar known to the decoder; false when one cannot be sounded out.
    bool Know(const std::vector<std::string>& words, std::string& error) {
        std::vector<std::string> missing;
        for (const std::string& w : words)
            if (!added.count(w) && !ps_lookup_word(decoder, w.c_str()))
                missing.push_back(w);
        if (missing.empty())
            return true;
        // If a later word fails, those already taught stay in the decoder and in `added`, and are
        // not taught again.
        for (const std::string& w : missing) {
            const std::string phones = ModelPhones(Pronunciation(w));
            if (phones.empty() || ps_add_word(decoder, w.c_str(), phones.c_str(), 0) < 0) {
                error = "the recogniser cannot sound out the word '" + w + "'";
                return false;
            }
            added.insert(w);
        }
        return true;
    }
};

Recogniser::Recogniser(double wordInsertion) : impl_(std::make_unique<Impl>()) {
    // Looks for one file of the model first, so that a missing package gets a message of its own.
    std::FILE* model = std::fopen((std::string(kModel) + "/mdef").c_str(), "r");
    if (!model) {
        error_ = std::string("the speech recogniser's model is missing (") + kModel +
                 "): is pocketsphinx-en-us installed?";
        return;
    }
    std::fclose(model);
    // The word insertion probability given, and a likely silence.
    std::vector<std::string> args = {
        "-hmm",     kModel,      "-dict", kDictionary,
        "-logfn",   "/dev/null", "-wip",  std::to_string(wordInsertion),
        "-silprob", "0.5"};
    // These pointers lead into the strings of `args`, which must stay unchanged until the parse is
    // done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    cmd_ln_t* config =
        cmd_ln_parse_r(nullptr, ps_args(), static_cast<int>(argv.size()), argv.data(), TRUE);
    if (config)
        impl_->decoder = ps_init(config);
    cmd_ln_free_r(config);  // the decoder keeps its own reference
    // Catches a refused configuration too, since the decoder is then never made.
    if (!impl_->decoder) {
        error_ = "the speech recogniser cannot load its model";
        return;
    }
    if (!impl_->AddSounds()) {
        error_ = "the speech recogniser cannot take its sounds as words";
        return;
    }
    ready_ = true;
}

// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
Recogniser::~Recogniser() = default;

bool Recogniser::SetGrammar(const WordGraph& grammar) {
    if (!ready_)
        return false;
    std::set<std::string> words;
    for (const WordGraph::Arc& arc : grammar.arcs) {
        // Valid states run from 0 to states - 1; the graph made below has room for no others.
        if (arc.from < 0 || arc.to < 0 || arc.from >= grammar.states || arc.to >= grammar.states) {
            error_ = "the grammar has an arc to a state it does not have";
            return false;
        }
        if (!arc.word.empty())
            words.insert(arc.word);
    }
    if (words.empty()) {
        error_ = "the grammar has nothing to say";
        return false;
    }
    // Comes before the graph is built, because the decoder must have each word in its dictionary
    // when it takes the graph.
    if (!impl_->Know(std::vector<std::string>(words.begin(), words.end()), error_))
        return false;

    // The decoder takes a reference of its own to the graph; ours goes at the end of this.
    logmath_t* logmath = ps_get_logmath(impl_->decoder);
    // The language weight scales each arc's log probability, to balance the grammar against the
    // acoustic scores.
    const float lw = cmd_ln_float32_r(ps_get_config(impl_->decoder), "-lw");
    fsg_model_t* fsg = fsg_model_init(kSearch, logmath, lw, grammar.states);
    fsg->start_state = WordGraph::kStart;
    fsg->final_state = WordGraph::kEnd;
    for (const WordGraph::Arc& arc : grammar.arcs) {
        // The clamp keeps the logarithm finite and never above zero: a probability of 0 counts as
        // 1e-30, and 2 counts as 1.
        const auto logp = static_cast<std::int32_t>(
            logmath_log(logmath, std::clamp(arc.probability, 1e-30, 1.0)) * lw);
        if (arc.word.empty())
            fsg_model_null_trans_add(fsg, arc.from, arc.to, logp);
        else
            fsg_model_trans_add(fsg, arc.from, arc.to, logp,
                                fsg_model_word_add(fsg, arc.word.c_str()));
    }
    // Chains of arcs without words are followed as one: the decoder takes a single step.
    glist_free(fsg_model_null_trans_closure(fsg, nullptr));
    const bool set = ps_set_fsg(impl_->decoder, kSearch, fsg) == 0 &&
                     ps_set_search(impl_->decoder, kSearch) == 0;
    fsg_model_free(fsg);
    // After a refusal Recognise and Hear return nothing until a grammar is accepted.
    impl_->hasGrammar = set;
    if (!set)
        error_ = "the speech recogniser refuses the grammar";
    return set;
}

namespace {

// Decodes `audio` whole with the decoder's search; false when the decoder fails.
bool Decode(ps_decoder_t* ps, const std::vector<std::int16_t>& audio) {
    if (ps_start_utt(ps) < 0)
        return false;
    // FALSE keeps the search on, and TRUE says that this block is the whole utterance.
    ps_process_raw(ps, audio.data(), audio.size(), FALSE, TRUE);
    return ps_end_utt(ps) >= 0;
}

}  // namespace

std::string Recogniser::Recognise(const std::vector<std::int16_t>& samples, int rate) {
    if (!ready_ || !impl_->hasGrammar)
        return {};
    const std::vector<std::int16_t> audio = ToModelRate(samples, rate);
    if (audio.empty() || !Decode(impl_->decoder, audio))
        return {};
    std::int32_t score = 0;
    // The text belongs to the decoder and is null when it has no hypothesis, so it is copied at
    // once.
    const char* hyp = ps_get_hyp(impl_->decoder, &score);
    return hyp ? JoinWords(RecognitionWords(hyp)) : std::string();
}

// Sounds must be sorted out before RecognitionWords runs, since that drops the "+" that marks
// them. For "+aa tower +k" the words are "tower" and `sounds` is true.
Recogniser::Hearing Recogniser::Hear(const std::vector<std::int16_t>& samples, int rate) {
    Hearing h;
    if (!ready_ || !impl_->hasGrammar)
        return h;
    const std::vector<std::int16_t> audio = ToModelRate(samples, rate);
    if (audio.empty() || !Decode(impl_->decoder, audio))
        return h;
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(impl_->decoder, &score);
    std::istringstream in(hyp ? hyp : "");
    std::string word;
    std::vector<std::string> words;
    // Extraction never yields an empty word, so word[0] is a real character.
    while (in >> word) {
        if (word[0] == '+')
            h.sounds = true;
        else
            words.push_back(word);
    }
    h.words = JoinWords(RecognitionWords(JoinWords(words)));
    return h;
}

}  // namespace zsim::audio
