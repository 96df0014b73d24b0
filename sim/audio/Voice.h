// The voice of a station or a pilot, chosen from the name alone so that a name always sounds
// the same, in every run and on every machine: Alpha_TWR has one voice, Alpha_GND another, and
// pilots speak in voices no station uses.
#pragma once

#include <string>
#include <string_view>

namespace zsim::audio {

struct Voice {
    std::string variant;  // the speech engine's voice variant ("m3", "f2", ...)
    int pitch = 50;       // 0 to 100, the engine's scale
    int range = 50;       // pitch range, 0 to 100
    int rate = 175;       // words per minute
};

// Stations of one place (its planet controller, tower and ground) never share a variant, and
// their pitch lies in separate bands (control lowest, ground highest); pilots draw from
// variants of their own.
Voice VoiceFor(std::string_view name);

}  // namespace zsim::audio
