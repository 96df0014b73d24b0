#include "sim/audio/Voice.h"

#include <cstdint>

#include "sim/audio/Phraseology.h"

namespace zsim::audio {

namespace {

// FNV-1a, the same number for a name everywhere (unlike std::hash), then mixed (murmur3's
// finaliser): names that differ in one character, GL-01 and GL-02, differ in every bit.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

double NaturalPitch(SynthVoice synth) {
    switch (synth) {
        case SynthVoice::Slt:
            return 168.0;
        case SynthVoice::Awb:
            return 127.0;
        case SynthVoice::Kal16:
            return 93.0;
        case SynthVoice::Rms:
            break;
    }
    return 100.0;
}

const char* SynthVoiceName(SynthVoice synth) {
    switch (synth) {
        case SynthVoice::Slt:
            return "slt";
        case SynthVoice::Awb:
            return "awb";
        case SynthVoice::Kal16:
            return "kal16";
        case SynthVoice::Rms:
            break;
    }
    return "rms";
}

Voice VoiceFor(std::string_view name) {
    const Speaker speaker = SpeakerOf(name);
    const std::uint32_t h = Hash(name);
    const double jitter = static_cast<double>((h >> 8) % 1000) / 999.0;  // 0 to 1
    const double pace = static_cast<double>((h >> 18) % 1000) / 999.0;   // 0 to 1
    Voice v;
    switch (speaker) {
        case Speaker::Tower:
            // The station that talks most speaks in the clearest voice, at its own pitch (moving
            // it costs more than the speech itself): towers differ in pace.
            v.synth = SynthVoice::Rms;
            v.pitch = NaturalPitch(SynthVoice::Rms);
            v.stretch = 0.94 + 0.1 * pace;
            break;
        case Speaker::Ground:
            // The same voice as the tower, deeper: at least 15 % below it.
            v.synth = SynthVoice::Rms;
            v.pitch = 80.0 + 6.0 * jitter;
            v.stretch = 0.98 + 0.06 * pace;
            break;
        case Speaker::Planet:
            v.synth = SynthVoice::Awb;
            v.pitch = 105.0 + 20.0 * jitter;
            v.stretch = 1.0 + 0.06 * pace;
            break;
        case Speaker::Pilot:
            // Voices no station has: kal16, or rms at least 15 % above the towers. (slt,
            // the woman, is left out: through the radio's band the recogniser loses a third of
            // her words, three times as many as of rms.)
            if ((h >> 13) % 2 == 0) {
                v.synth = SynthVoice::Kal16;
                v.pitch = 88.0 + 40.0 * jitter;
            } else {
                v.synth = SynthVoice::Rms;
                v.pitch = 115.0 + 6.0 * jitter;
            }
            v.stretch = 1.0 + 0.08 * pace;
            break;
    }
    return v;
}

}  // namespace zsim::audio
