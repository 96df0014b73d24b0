/*
 * Probes the own vessel's receivers by index and lets a page step through, show and tune the
 * chosen one.
 */
#include "mfd_module/mfd/pages/NavReceivers.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace {

constexpr int kMaxNavReceivers = 64;

}  // namespace

int CountNavReceivers(VESSEL* vessel) {
    int count = 0;
    if (vessel == nullptr) {
        return 0;
    }
    // The limit ends the probe at 64 even if every index still reports a frequency.
    while (count < kMaxNavReceivers && vessel->GetNavRecvFreq(count) > 0) {
        ++count;
    }
    return count;
}

int NextNavReceiver(int selected, int count) {
    // With count 3, selected 2 gives 3 >= 3 and wraps to 0; a count of 0 also yields 0.
    return selected + 1 >= count ? 0 : selected + 1;
}

void FormatNavReceiverHeading(char* out, std::size_t size, VESSEL* vessel, int count,
                              int selected) {
    if (count > 0 && vessel != nullptr) {
        char frequency[32];
        std::snprintf(frequency, sizeof(frequency), "%3.2f", vessel->GetNavRecvFreq(selected));
        // Indices start at 0 but the heading counts from 1.
        std::snprintf(out, size, "NAV%i %6s", selected + 1, frequency);
    } else {
        std::snprintf(out, size, "NAV N/A");
    }
}

bool TuneNavReceiver(VESSEL* vessel, int selected, NAVHANDLE nav) {
    if (nav == nullptr || vessel == nullptr || selected < 0) {
        return false;
    }
    vessel->SetNavRecv(selected, oapiGetNavChannel(nav));
    return true;
}
