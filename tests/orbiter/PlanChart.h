// What the automatic pilot and the flight model know of a plan's world, without a host to build
// it in: the published chart of the bases and, for each body, where its pads are (the simulator
// puts a pad where zentrel-sim does: north / R in latitude and east / (R cos lat) in longitude
// from its base, R the body's mean radius).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/pilot/AutoPilot.h"

namespace zsim {
struct Scenario;
}

namespace zsim::orbiter {

struct PlanChart {
    Chart chart;
    // PadSpot::base indexes the plan's bases.
    std::map<std::string, std::vector<PadSpot>> padsByBody;
};

PlanChart ChartOf(const Scenario& plan);

}  // namespace zsim::orbiter
