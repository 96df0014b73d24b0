// A voice as it comes out of an aircraft radio: held at one level by the transmitter's audio
// stage, whatever voice speaks, band-limited to the voice band (300 to 3400 Hz), a little hiss
// while the carrier is keyed, and the squelch tail when it drops. Pure: the same voice, rate and
// seed give the same samples.
//
// The hiss is kept low (about 25 dB under the speech): louder, it is still a radio to a person
// but the words are lost to a recogniser, whose zero becomes "sierra" (the recogniser's
// intelligibility test measures it).
#pragma once

#include <cstdint>
#include <vector>

namespace zsim::audio {

struct RadioSoundShape {
    double keyUp = 0.08;        // s of carrier hiss before the voice
    double squelchTail = 0.18;  // s of the squelch burst after it
    double level = 0.2;         // the speech's RMS, of full scale, before the drive
    double hiss = 0.008;        // carrier hiss, of full scale
    double tail = 0.16;         // squelch burst, of full scale
};

// `voice`: mono 16-bit samples at `rate` Hz. The result is keyUp + voice + squelchTail long and
// has no sample that is exactly zero, so one transmission is one unbroken sound.
std::vector<std::int16_t> OnTheAir(const std::vector<std::int16_t>& voice, int rate,
                                   std::uint64_t seed, const RadioSoundShape& shape = {});

// Seed of the noise of one transmission: the run's seed and the transmission's index.
std::uint64_t NoiseSeed(std::uint64_t runSeed, std::uint64_t index);

}  // namespace zsim::audio
