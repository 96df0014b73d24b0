// An automatic pilot at the controls of a host vessel. What it perceives is read off the vessel
// (position, flight instruments, NAV receivers), the world (its annotation, whether it has the
// focus) and its two displays, each captured again only when it changed since the pilot's last
// look; what it decides comes back as one input at most and the flight targets, which whoever
// seated it applies (the run records the input in the transcript, the benchmark presses it).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/run/ScreenCapture.h"

namespace zsim {

class Base;
class Vessel;
class World;

// The published chart of these bases (positions, pads, their landing transmitters), and their
// pads as the flight model lands on them (PadSpot::base indexes `bases`), for a pilot seated in a
// world that was not built from a scenario.
Chart ChartOf(const std::vector<Base*>& bases);
std::vector<PadSpot> PadsOf(const std::vector<Base*>& bases);

class PilotSeat {
public:
    explicit PilotSeat(std::unique_ptr<AutoPilot> pilot);

    AutoPilot& Pilot() { return *pilot_; }
    const AutoPilot& Pilot() const { return *pilot_; }

    // The pilot reads its vessel's annotation with or without the focus (the host keeps every
    // vessel's annotation). For the benchmark's population, whose pilots work one display each;
    // a pilot in a scenario without the focus reads the comms history on its second display.
    void SeeAnnotationWithoutFocus(bool on) { annotationWithoutFocus_ = on; }

    PilotDecision Look(const World& world, Vessel& vessel);

private:
    std::unique_ptr<AutoPilot> pilot_;
    CachedCapture screens_[2];  // what the pilot saw last on each display
    PilotSenses senses_;        // the last look's, its buffers reused
    bool annotationWithoutFocus_ = false;
    // The vessel and its annotations' version that senses_.annotation was read from.
    const Vessel* notesOf_ = nullptr;
    std::uint64_t notesVersion_ = 0;
};

}  // namespace zsim
