// The voice of a station or a pilot, chosen from the name alone so that a name always sounds
// the same, in every run and on every machine: Alpha_TWR has one voice, Alpha_GND another, and
// pilots speak in voices no station has.
#pragma once

#include <string>
#include <string_view>

namespace zsim::audio {

// The voices of the speech engine (Speech.h): its voices compiled into the program.
enum class SynthVoice {
    Rms,    // a man, American: the clearest of them, the main voice
    Slt,    // a woman, American (for the pilots' phrases of the tests; no station or pilot
            // speaks in her voice: through the radio's band she is the hardest to follow)
    Awb,    // a man, Scottish
    Kal16,  // a man, American, a diphone voice: flatter, plainly a machine
};

struct Voice {
    SynthVoice synth = SynthVoice::Rms;
    double pitch = 100.0;  // mean fundamental frequency, Hz
    double stretch = 1.0;  // duration against the speaker's own pace: above 1 is slower
};

// The speaker's own mean pitch on radio sentences, Hz (measured; the pitch a voice has when
// nothing moves it).
double NaturalPitch(SynthVoice synth);
const char* SynthVoiceName(SynthVoice synth);

// Stations: towers speak in rms, the clearest voice, at its own pitch, ground controllers in rms
// pitched at least 15 % below it, planet controllers in awb, so the stations of one place, and a
// tower and its planet's control, never sound alike; within a kind the name moves the pace (and
// the pitch, but for towers). Pilots speak in voices no station has (kal16, or rms pitched at
// least 15 % above the towers), never faster than the voice's own pace: at most about 170 words
// a minute.
Voice VoiceFor(std::string_view name);

}  // namespace zsim::audio
