#include "sim/audio/Voice.h"

#include <cstdint>
#include <iterator>

#include "sim/audio/Phraseology.h"

namespace zsim::audio {

namespace {

// Variants without the engine's noise sources (whisper, klatt), so that a voice is the same
// samples every time. Stations alternate men and women so that neighbours differ most.
constexpr const char* kStationVariants[] = {"m1", "f1", "m2", "f3", "m4", "f5", "m6", "m8"};
constexpr const char* kPilotVariants[] = {"m3", "f2", "m5", "f4", "m7"};

// FNV-1a: the same number for a name everywhere, unlike std::hash.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace

Voice VoiceFor(std::string_view name) {
    const Speaker speaker = SpeakerOf(name);
    const std::uint32_t h = Hash(name);
    Voice v;
    // FNV-1a's low bits vary little between short names that end alike: variants come from
    // higher ones.
    if (speaker == Speaker::Pilot) {
        v.variant = kPilotVariants[(h >> 13) % std::size(kPilotVariants)];
        v.pitch = 38 + static_cast<int>(h / 7 % 30);
        v.range = 45 + static_cast<int>(h / 211 % 25);
        v.rate = 175 + static_cast<int>(h / 1009 % 25);
        return v;
    }
    const std::string_view place = name.substr(0, name.size() - 4);
    const int kind = speaker == Speaker::Planet ? 0 : speaker == Speaker::Tower ? 1 : 2;
    const std::uint32_t p = Hash(place);
    v.variant = kStationVariants[((p >> 13) + kind) % std::size(kStationVariants)];
    static constexpr int kPitchBand[] = {28, 44, 60};
    v.pitch = kPitchBand[kind] + static_cast<int>(h / 7 % 12);
    v.range = 35 + static_cast<int>(h / 211 % 25);
    v.rate = 160 + static_cast<int>(h / 1009 % 25);
    return v;
}

}  // namespace zsim::audio
