/*
 * Replays the recorded calls in order to infer which channels a vessel's radios are on, and
 * separately turns call times and durations into audio positions by running a simulation clock and
 * an audio clock side by side.
 */
#include "sim/audio/RadioTimeline.h"

#include <algorithm>

namespace zsim::audio {

bool Spoken(const RadioCall& call) {
    return call.kind != "list" && call.text.find_first_not_of(' ') != std::string::npos;
}

std::vector<size_t> HeardBy(const std::vector<RadioCall>& calls, const std::string& vessel) {
    constexpr int kUnknown = -1;  // channels are 0 and up
    int com1 = kUnknown;
    int com2 = kUnknown;
    std::vector<size_t> heard;
    for (size_t i = 0; i < calls.size(); ++i) {
        const RadioCall& c = calls[i];
        const bool fromVessel = c.from && *c.from == vessel;
        const bool toVessel = c.to && *c.to == vessel;
        if (fromVessel) {
            com1 = c.channel;
        } else if (toVessel && c.delivered) {
            // With both radios known, a third channel replaces COM2: 3 and 5, then a delivery on
            // 7, leaves 3 and 7.
            if (com1 != c.channel && com2 != c.channel)
                (com1 == kUnknown ? com1 : com2) = c.channel;
        } else if (toVessel) {
            if (com1 == c.channel)
                com1 = kUnknown;
            if (com2 == c.channel)
                com2 = kUnknown;
        }
        // Without the check for 0 and up, a channel of -1 would match a radio still unknown.
        const bool tuned = c.channel >= 0 && (com1 == c.channel || com2 == c.channel);
        // Tested last, so that unspoken calls still update the channels above.
        if (Spoken(c) && tuned)
            heard.push_back(i);
    }
    return heard;
}

std::vector<Placement> PlaceOnTimeline(const std::vector<double>& times,
                                       const std::vector<double>& durations, double maxSilence,
                                       double minGap) {
    std::vector<Placement> placed;
    const size_t n = std::min(times.size(), durations.size());
    placed.reserve(n);
    double channelFree = 0.0;  // simulation time the channel is free again
    double audioFree = 0.0;    // the same moment in the audio
    for (size_t i = 0; i < n; ++i) {
        // With the default limits, times 10, 11, 20 and durations 3, 2, 1 give audio starts 2, 5.4
        // and 9.4.
        const double simStart = std::max(times[i], channelFree);
        double silence = std::min(simStart - channelFree, maxSilence);
        if (i > 0)
            silence = std::max(silence, minGap);
        Placement p;
        p.start = audioFree + silence;
        p.end = p.start + durations[i];
        placed.push_back(p);
        // The minimum gap is added to the audio only, so it never delays later calls in simulation
        // time.
        channelFree = simStart + durations[i];
        audioFree = p.end;
    }
    return placed;
}

}  // namespace zsim::audio
