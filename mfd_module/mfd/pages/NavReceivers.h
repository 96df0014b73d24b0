// The own vessel's NAV receivers as the pad list and the ship information page choose and tune
// them: "Select NAV" steps through the receivers, the page's heading shows the chosen one, and
// "Set" tunes it to the highlighted transmitter.
#pragma once

#include <cstddef>

#include "OrbiterAPI.h"

// Number of NAV receivers of a vessel: receivers 0, 1, 2, ... while they report a frequency.
int CountNavReceivers(VESSEL* vessel);
// The next receiver after `selected`, the first again after the last.
int NextNavReceiver(int selected, int count);
// The heading "NAV%i %6s" with the chosen receiver and its frequency, or "NAV N/A" without one.
void FormatNavReceiverHeading(char* out, std::size_t size, VESSEL* vessel, int count, int selected);
// Tunes the chosen receiver to the transmitter; false (nothing changes) when the vessel, the
// receiver or the transmitter is missing.
bool TuneNavReceiver(VESSEL* vessel, int selected, NAVHANDLE nav);
