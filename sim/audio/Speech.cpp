#include "sim/audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace zsim::audio {

namespace {

// The engine is one per process: held from construction to destruction of a Speech.
std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

// Samples the engine delivers for one Say (its user data).
int Collect(short* samples, int count, espeak_EVENT* events) {
    if (!events || !samples || count <= 0)
        return 0;
    auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
    if (out)
        out->insert(out->end(), samples, samples + count);
    return 0;
}

// Below this the engine's output is its own silence.
constexpr int kQuiet = 8;
constexpr unsigned kUtteranceSeed = 1;

}  // namespace

Speech::Speech() {
    EngineLock().lock();
    // Started once, under the lock; a failed start is not tried again.
    static const int rate = [] {
        const int r =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0)
            espeak_SetSynthCallback(&Collect);
        return r > 0 ? r : 0;
    }();
    rate_ = rate;
}

Speech::~Speech() {
    EngineLock().unlock();
}

std::vector<std::int16_t> Speech::Say(const std::string& text, const Voice& voice) {
    std::vector<std::int16_t> samples;
    if (!Ready() || text.empty())
        return samples;
    const std::string name = "en+" + voice.variant;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK)
        return samples;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    // The engine draws from the C library's rand() as it speaks (nothing else in this program
    // does): seeded before each utterance, so that a run's speech is the same in every run.
    std::srand(kUtteranceSeed);
    // Plain text: no markup of the engine's own is read from a name or a message.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples) != EE_OK) {
        return {};
    }
    espeak_Synchronize();
    auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kQuiet; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    if (first >= last)
        return {};
    return std::vector<std::int16_t>(first, last);
}

}  // namespace zsim::audio
