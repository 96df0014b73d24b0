// The radio traffic of a run laid on one audio timeline, and what one vessel's radios heard.
// Pure functions of the recorded transmissions; the synthesis and the files are RadioRecorder's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zsim::audio {

// One distributed transmission, as the run recorded it.
struct RadioCall {
    double t = 0.0;  // simulation seconds
    int channel = 0;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::string kind;  // "message", "list" or "request"
    std::string text;
    bool delivered = false;
};

// True when the call carries a voice: a message or request with text. A command list is data
// for the display, with nothing to say.
bool Spoken(const RadioCall& call);

// The indices of the spoken calls that `vessel`'s radios heard, in order. The vessel's COM1 and
// COM2 are not seen from outside the display module, so their channels are taken from what the
// traffic shows: its own calls go out on COM1, a call delivered to it finds one of its radios on
// that channel, and a call to it that was not delivered finds neither there. Every other call on
// a channel one of its radios is on is heard, whoever it was for.
std::vector<size_t> HeardBy(const std::vector<RadioCall>& calls, const std::string& vessel);

struct Placement {
    double start = 0.0;  // audio seconds
    double end = 0.0;
};

// Lays transmissions of the given simulation times and audio durations on one channel, as on a
// real frequency: one starts at its time unless the channel is still busy, then it waits for the
// end of the one before. Silences are cut to at most `maxSilence` and are never shorter than
// `minGap`, so that one transmission never runs into the next.
std::vector<Placement> PlaceOnTimeline(const std::vector<double>& times,
                                       const std::vector<double>& durations,
                                       double maxSilence = 2.0, double minGap = 0.4);

}  // namespace zsim::audio
