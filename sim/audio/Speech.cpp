#include "sim/audio/Speech.h"

#include <flite/flite.h>
#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

// The voices' registration functions: flite's libraries export them without a header of their
// own (its programs declare them the same way).
extern "C" {
cst_lexicon* cmulex_init(void);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace zsim::audio {

namespace {

// flite's voices are process-wide objects whose settings a Say changes: held from construction
// to destruction of a Speech.
std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

// Registered once, under the lock, and kept for the life of the process (flite offers no way
// to unregister a compiled-in voice that leaves its language data sound).
struct Voices {
    cst_voice* rms = nullptr;
    cst_voice* slt = nullptr;
    cst_voice* awb = nullptr;
    cst_voice* kal16 = nullptr;
};

const Voices& Loaded() {
    static const Voices voices = [] {
        flite_init();
        Voices v;
        v.rms = register_cmu_us_rms(nullptr);
        v.slt = register_cmu_us_slt(nullptr);
        v.awb = register_cmu_us_awb(nullptr);
        v.kal16 = register_cmu_us_kal16(nullptr);
        return v;
    }();
    return voices;
}

cst_voice* Engine(SynthVoice synth) {
    const Voices& v = Loaded();
    switch (synth) {
        case SynthVoice::Slt:
            return v.slt;
        case SynthVoice::Awb:
            return v.awb;
        case SynthVoice::Kal16:
            return v.kal16;
        case SynthVoice::Rms:
            break;
    }
    return v.rms;
}

// rms keeps its own intonation whatever target it is given.
bool TakesPitchTarget(SynthVoice synth) {
    return synth != SynthVoice::Rms;
}

// Below this the engine's output is its own silence.
constexpr int kQuiet = 8;
constexpr unsigned kUtteranceSeed = 1;

std::int16_t ToSample(float x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

// The whole utterance moved by `scale` in pitch, its length and formants kept. Offline: Rubber
// Band studies the whole input first, so the result does not depend on how it is fed.
std::vector<std::int16_t> ShiftPitch(const std::vector<std::int16_t>& in, double scale) {
    using Stretcher = RubberBand::RubberBandStretcher;
    Stretcher shifter(kSpeechRate, 1,
                      Stretcher::OptionProcessOffline | Stretcher::OptionEngineFiner |
                          Stretcher::OptionFormantPreserved | Stretcher::OptionWindowShort |
                          Stretcher::OptionThreadingNever);
    shifter.setPitchScale(scale);
    shifter.setExpectedInputDuration(in.size());
    std::vector<float> samples(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        samples[i] = static_cast<float>(in[i]) / 32768.0f;
    const float* all = samples.data();
    shifter.study(&all, samples.size(), true);

    std::vector<std::int16_t> out;
    out.reserve(in.size());
    std::vector<float> chunk;
    auto collect = [&] {
        for (int n = shifter.available(); n > 0; n = shifter.available()) {
            chunk.resize(static_cast<size_t>(n));
            float* into = chunk.data();
            const size_t got = shifter.retrieve(&into, chunk.size());
            for (size_t i = 0; i < got; ++i)
                out.push_back(ToSample(chunk[i]));
        }
    };
    constexpr size_t kBlock = 1024;
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        const size_t n = std::min(kBlock, samples.size() - at);
        const float* block = samples.data() + at;
        shifter.process(&block, n, at + n == samples.size());
        collect();
    }
    collect();
    return out;
}

}  // namespace

Speech::Speech() {
    EngineLock().lock();
    Loaded();
}

Speech::~Speech() {
    EngineLock().unlock();
}

std::vector<std::int16_t> Speech::Say(const std::string& text, const Voice& voice) {
    if (text.find_first_not_of(" ,.") == std::string::npos)
        return {};
    cst_voice* engine = Engine(voice.synth);
    feat_set_float(engine->features, "duration_stretch", static_cast<float>(voice.stretch));
    if (TakesPitchTarget(voice.synth))
        feat_set_float(engine->features, "int_f0_target_mean", static_cast<float>(voice.pitch));
    // The engine draws the noise of its unvoiced sounds from the C library's rand() (nothing
    // else in this program does): seeded before each utterance, so that the same words in the
    // same voice are the same samples whatever was said before.
    std::srand(kUtteranceSeed);
    // Plain text: flite_text_to_wave reads no markup from a name or a message.
    cst_wave* wave = flite_text_to_wave(text.c_str(), engine);
    if (!wave)
        return {};
    std::vector<std::int16_t> samples;
    if (wave->sample_rate == kSpeechRate && wave->num_channels == 1 && wave->num_samples > 0)
        samples.assign(wave->samples, wave->samples + wave->num_samples);
    delete_wave(wave);

    auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kQuiet; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    if (first >= last)
        return {};
    std::vector<std::int16_t> said(first, last);
    const double scale = voice.pitch / NaturalPitch(voice.synth);
    if (!TakesPitchTarget(voice.synth) && std::abs(scale - 1.0) > 0.01)
        said = ShiftPitch(said, scale);
    return said;
}

std::string Pronunciation(const std::string& word) {
    if (word.empty())
        return {};
    Loaded();  // the language and its lexicon set up once, whoever comes first
    cst_val* phones = lex_lookup(cmulex_init(), word.c_str(), nullptr, nullptr);
    std::string out;
    for (const cst_val* p = phones; p; p = val_cdr(p))
        out += (out.empty() ? "" : " ") + std::string(val_string(val_car(p)));
    delete_val(phones);
    return out;
}

}  // namespace zsim::audio
