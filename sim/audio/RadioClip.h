// One transmission on its own as a pilot hears it, as the bytes of a WAV file: the spoken form
// in the sender's voice, on the air (RadioSound.h). For the browser cockpit, which plays each
// transmission as it comes.
//
// Synthesis takes the speech engine's process-wide lock (Speech.h) for as long as it speaks, so
// calls from several threads are served one after another. It is slow next to a simulation step
// (a tenth of a second and more, a second for a long sentence): call it from a thread of its own,
// never the simulation's.
#pragma once

#include <cstdint>
#include <string>

#include "sim/audio/RadioTimeline.h"

namespace zsim::audio {

// Empty when the call carries no voice (Spoken). `seed`: the
// noise's seed (NoiseSeed), so that a clip asked for twice is the same bytes.
std::string RadioClipWav(const RadioCall& call, std::uint64_t seed);

}  // namespace zsim::audio
