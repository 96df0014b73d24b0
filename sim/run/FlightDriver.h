// The flight model as the host's vessel driver: each step it reads the vessel's state, moves it
// toward the current targets and writes it back, landing it on a pad (or where it is) at
// touchdown and lifting it off when asked to climb. Whoever flies the vessel changes Targets().
#pragma once

#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/host/VesselDriver.h"

namespace zsim {
class Base;
}

namespace zsim {

class FlightDriver : public zsim::VesselDriver {
public:
    // `pads` are those of the vessel's body; their `base` indexes `bases`.
    FlightDriver(std::vector<PadSpot> pads, std::vector<zsim::Base*> bases, FlightTargets targets);

    void Advance(zsim::Vessel& vessel, double simt, double dt) override;

    FlightTargets& Targets() { return targets_; }
    const FlightTargets& Targets() const { return targets_; }

private:
    FlightModel model_;
    std::vector<PadSpot> pads_;
    std::vector<zsim::Base*> bases_;
    FlightTargets targets_;
};

}  // namespace zsim
