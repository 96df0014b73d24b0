#include "sim/audio/Recogniser.h"

#include <pocketsphinx.h>
#include <samplerate.h>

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
constexpr const char* kSearch = "radio";

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || c == '\'';
}

// flite's phones ("ae1", "ax0") in the model's phone set ("AE", "AH").
std::string ModelPhones(const std::string& flitePhones) {
    std::istringstream in(flitePhones);
    std::string phone;
    std::string out;
    while (in >> phone) {
        while (!phone.empty() && phone.back() >= '0' && phone.back() <= '9')
            phone.pop_back();
        if (phone.empty() || phone == "pau")
            continue;
        if (phone == "ax")
            phone = "ah";
        for (char& c : phone)
            c = static_cast<char>(c - 'a' + 'A');
        out += (out.empty() ? "" : " ") + phone;
    }
    return out;
}

std::vector<std::int16_t> ToModelRate(const std::vector<std::int16_t>& samples, int rate) {
    if (rate == kModelRate || samples.empty() || rate <= 0)
        return samples;
    std::vector<float> in(samples.size());
    src_short_to_float_array(samples.data(), in.data(), static_cast<int>(samples.size()));
    const double ratio = static_cast<double>(kModelRate) / rate;
    std::vector<float> out(static_cast<size_t>(std::ceil(samples.size() * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = static_cast<long>(in.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        return {};
    std::vector<std::int16_t> result(static_cast<size_t>(data.output_frames_gen));
    src_float_to_short_array(out.data(), result.data(), static_cast<int>(result.size()));
    return result;
}

std::string Alternatives(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : " | ") + ("(" + item + ")");
    return out;
}

}  // namespace

std::vector<std::string> RecognitionWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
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
    flush();
    return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Owns the decoder (freed with it) and its configuration (freed by the decoder).
struct Recogniser::Impl {
    ps_decoder_t* decoder = nullptr;
    bool hasGrammar = false;
    std::set<std::string> added;  // words sounded out by the speech engine

    ~Impl() {
        if (decoder)
            ps_free(decoder);
    }

    // Every word of the grammar known to the decoder; false when one cannot be sounded out.
    bool Know(const std::vector<std::string>& words, std::string& error) {
        std::vector<std::string> missing;
        for (const std::string& w : words)
            if (!added.count(w) && !ps_lookup_word(decoder, w.c_str()))
                missing.push_back(w);
        if (missing.empty())
            return true;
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

Recogniser::Recogniser() : impl_(std::make_unique<Impl>()) {
    std::FILE* model = std::fopen((std::string(kModel) + "/mdef").c_str(), "r");
    if (!model) {
        error_ = std::string("the speech recogniser's model is missing (") + kModel +
                 "): is pocketsphinx-en-us installed?";
        return;
    }
    std::fclose(model);
    // A low word insertion probability and a likely silence: a pause in synthetic or radio
    // speech is heard as a pause, not as a short word ("tower, this" as "tower are this").
    std::vector<std::string> args = {"-hmm",      kModel, "-dict", kDictionary, "-logfn",
                                     "/dev/null", "-wip", "1e-3",  "-silprob",  "0.5"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    cmd_ln_t* config =
        cmd_ln_parse_r(nullptr, ps_args(), static_cast<int>(argv.size()), argv.data(), TRUE);
    if (config)
        impl_->decoder = ps_init(config);
    cmd_ln_free_r(config);  // the decoder keeps its own reference
    if (!impl_->decoder) {
        error_ = "the speech recogniser cannot load its model";
        return;
    }
    ready_ = true;
}

Recogniser::~Recogniser() = default;

bool Recogniser::SetGrammar(const Grammar& grammar) {
    if (!ready_)
        return false;
    std::vector<std::string> phrases;
    std::set<std::string> words;
    for (const std::string& p : grammar.phrases) {
        const std::vector<std::string> w = RecognitionWords(p);
        if (w.empty())
            continue;
        phrases.push_back(JoinWords(w));
        words.insert(w.begin(), w.end());
    }
    std::vector<std::string> vocabulary;
    std::set<std::string> inLoop;
    for (const std::string& v : grammar.vocabulary) {
        for (const std::string& w : RecognitionWords(v)) {
            if (inLoop.insert(w).second)
                vocabulary.push_back(w);
            words.insert(w);
        }
    }
    if (phrases.empty() && vocabulary.empty()) {
        error_ = "the grammar has nothing to say";
        return false;
    }
    if (!impl_->Know(std::vector<std::string>(words.begin(), words.end()), error_))
        return false;

    std::string jsgf = "#JSGF V1.0;\ngrammar radio;\n";
    std::string top;
    if (!phrases.empty()) {
        jsgf += "<phrase> = " + Alternatives(phrases) + ";\n";
        top = "<phrase>";
    }
    if (!vocabulary.empty()) {
        jsgf += "<word> = " + Alternatives(vocabulary) + ";\n<loop> = <word>+;\n";
        if (top.empty()) {
            top = "<loop>";
        } else {
            char weights[64];
            std::snprintf(weights, sizeof weights, "/1/ <phrase> | /%g/ <loop>",
                          grammar.loopWeight);
            top = weights;
        }
    }
    jsgf += "public <utterance> = " + top + ";\n";
    if (ps_set_jsgf_string(impl_->decoder, kSearch, jsgf.c_str()) != 0 ||
        ps_set_search(impl_->decoder, kSearch) != 0) {
        error_ = "the speech recogniser refuses the grammar";
        impl_->hasGrammar = false;
        return false;
    }
    impl_->hasGrammar = true;
    return true;
}

std::string Recogniser::Recognise(const std::vector<std::int16_t>& samples, int rate) {
    if (!ready_ || !impl_->hasGrammar)
        return {};
    const std::vector<std::int16_t> audio = ToModelRate(samples, rate);
    if (audio.empty())
        return {};
    ps_decoder_t* ps = impl_->decoder;
    if (ps_start_utt(ps) < 0)
        return {};
    ps_process_raw(ps, audio.data(), audio.size(), FALSE, TRUE);
    ps_end_utt(ps);
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    return hyp ? JoinWords(RecognitionWords(hyp)) : std::string();
}

}  // namespace zsim::audio
