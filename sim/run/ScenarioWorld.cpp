/*
 * Turns a scenario into objects of the simulated world and keeps pointers to them, so later code
 * can get from a vessel to the scenario entry it was made from, or from a base to its index.
 * Bodies are added first, then bases, then vessels, because each step looks up by name what an
 * earlier one added. `vessels` and `specs` run in parallel and must change together.
 */
#include "sim/run/ScenarioWorld.h"

#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/NavTransmitter.h"

namespace zsim {

zsim::Vessel* ScenarioWorld::FindVessel(const std::string& name) const {
    for (zsim::Vessel* v : vessels)
        if (v->Name() == name)
            return v;
    return nullptr;
}

const ScenarioVessel* ScenarioWorld::SpecOf(const zsim::Vessel& vessel) const {
    for (size_t i = 0; i < vessels.size(); ++i)
        if (vessels[i] == &vessel)
            return specs[i];
    return nullptr;
}

// Drops the vessel's entry from both lists at the same index, so SpecOf stays right for those
// behind it. The vessel itself is not deleted, and one that is not listed changes nothing.
void ScenarioWorld::Forget(const zsim::Vessel& vessel) {
    for (size_t i = 0; i < vessels.size(); ++i) {
        if (vessels[i] == &vessel) {
            vessels.erase(vessels.begin() + static_cast<std::ptrdiff_t>(i));
            specs.erase(specs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int ScenarioWorld::BaseIndex(const zsim::Base* base) const {
    for (size_t i = 0; i < bases.size(); ++i)
        if (bases[i] == base)
            return static_cast<int>(i);
    return -1;
}

ScenarioWorld BuildScenarioWorld(const Scenario& s, zsim::World& world) {
    ScenarioWorld built;
    for (const ScenarioBody& b : s.bodies) {
        built.bodies.push_back(
            &world.AddBody(b.name, b.radius, {b.position[0], b.position[1], b.position[2]}));
    }
    for (const ScenarioBase& b : s.bases) {
        zsim::Body* body = world.FindBody(b.body);
        zsim::Base& base = world.AddBase(*body, b.name, Radians(b.lat), Radians(b.lng));
        // Taken before the push, so it is this base's own position in `bases`.
        int index = static_cast<int>(built.bases.size());
        built.bases.push_back(&base);
        ChartBase chart{b.name, b.body, {base.Lat(), base.Lng()}, {}};
        for (const ScenarioPad& pad : b.pads) {
            int p = world.AddPadOffset(base, pad.north, pad.east, pad.ils.value_or(0.0));
            const zsim::Pad& where = base.PadAt(p);
            built.padsByBody[b.body].push_back({index, p, {where.lat, where.lng}, kPadRadius});
            chart.pads.push_back({{where.lat, where.lng}, pad.ils});
        }
        built.chart.bases.push_back(chart);
    }
    for (const ScenarioVessel& v : s.vessels)
        AddScenarioVessel(v, world, built);
    return built;
}

zsim::Vessel& AddScenarioVessel(const ScenarioVessel& v, zsim::World& world, ScenarioWorld& built) {
    zsim::Vessel& vessel = world.AddVessel(v.name, v.className, v.focus);
    vessel.SetNavReceiverCount(v.nav);
    if (v.transponder)
        world.AddTransponder(vessel, *v.transponder);
    for (double ids : v.docks)
        world.AddDock(vessel, ids);
    if (v.landed) {
        // Scenario pads count from 1 and the host's from 0: pad 1 is index 0.
        vessel.LandOnPad(*world.FindBase(v.landed->base), v.landed->pad - 1);
    } else {
        vessel.SetPosition(*world.FindBody(v.body), Radians(v.lat), Radians(v.lng), v.alt);
        vessel.SetAirspeed(v.speed);
    }
    vessel.SetHeading(Radians(v.heading));
    built.vessels.push_back(&vessel);
    // Keeps the address, so the scenario's vessel list must not be moved or resized afterwards.
    built.specs.push_back(&v);
    return vessel;
}

}  // namespace zsim
