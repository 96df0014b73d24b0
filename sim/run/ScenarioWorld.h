// A scenario's world built in the stand-in host: its bodies, bases with their pads and landing
// transmitters, and vessels with their radios, in the scenario's order (which is the order the
// modules see them in). Also what the flight model and the automatic pilot need to know about
// the same world: where the pads are, and the published chart of the bases.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/host/World.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/scenario/Scenario.h"

namespace zsim {

// Radius within which a vessel stands on a pad.
constexpr double kPadRadius = 20.0;

struct ScenarioWorld {
    std::vector<zsim::Body*> bodies;           // in scenario order
    std::vector<zsim::Base*> bases;            // in scenario order; PadSpot::base indexes this
    std::vector<zsim::Vessel*> vessels;        // in scenario order, then those created in the run
    std::vector<const ScenarioVessel*> specs;  // what each of `vessels` was made from
    std::map<std::string, std::vector<PadSpot>> padsByBody;
    Chart chart;

    zsim::Vessel* FindVessel(const std::string& name) const;
    // What the vessel was made from; null for a vessel not in the lists.
    const ScenarioVessel* SpecOf(const zsim::Vessel& vessel) const;
    // Forgets a vessel about to be deleted.
    void Forget(const zsim::Vessel& vessel);
    int BaseIndex(const zsim::Base* base) const;
};

// Fills an empty world from the scenario. Positions are converted from degrees.
ScenarioWorld BuildScenarioWorld(const Scenario& scenario, zsim::World& world);
// Adds one vessel (of the scenario, or created by an event) to the world and the lists. `spec`
// must outlive the run.
zsim::Vessel& AddScenarioVessel(const ScenarioVessel& spec, zsim::World& world,
                                ScenarioWorld& built);

}  // namespace zsim
