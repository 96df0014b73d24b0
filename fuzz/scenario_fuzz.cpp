// Fuzz target: zentrel-sim's scenario reader. Any text either reads as a scenario or is refused
// with a ScenarioError; nothing else may come out of it (no other exception, no crash).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/scenario/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        zsim::Scenario scenario = zsim::ParseScenario(text, "fuzz.toml");
        // Every reference a scenario makes was checked: follow them all.
        for (const zsim::ScenarioBase& base : scenario.bases) {
            if (scenario.FindBody(base.body) == nullptr) {
                __builtin_trap();
            }
        }
        for (const zsim::ScenarioVessel& vessel : scenario.vessels) {
            if (scenario.FindBody(vessel.body) == nullptr ||
                (vessel.landed && scenario.FindBase(vessel.landed->base) == nullptr) ||
                (vessel.destination && scenario.FindBase(*vessel.destination) == nullptr)) {
                __builtin_trap();
            }
        }
        // And every value it promises to have checked.
        const zsim::ScenarioSettings& settings = scenario.settings;
        if (!(settings.step > 0.0 && settings.step <= 1.0) || !(settings.duration > 0.0)) {
            __builtin_trap();
        }
        for (const zsim::ScenarioBase& base : scenario.bases) {
            if (!(std::fabs(base.lat) <= 90.0 && std::fabs(base.lng) <= 180.0)) {
                __builtin_trap();
            }
        }
        for (const zsim::ScenarioVessel& vessel : scenario.vessels) {
            if (vessel.landed) {
                const zsim::ScenarioBase* base = scenario.FindBase(vessel.landed->base);
                if (vessel.landed->pad < 1 ||
                    vessel.landed->pad > static_cast<int>(base->pads.size())) {
                    __builtin_trap();
                }
            }
            if (vessel.nav < 0 || vessel.nav > 4 || !(vessel.speed >= 0.0)) {
                __builtin_trap();
            }
        }
        for (const zsim::ScenarioEvent& event : scenario.events) {
            if (!event.vessel.empty() && scenario.FindVessel(event.vessel) == nullptr) {
                __builtin_trap();
            }
            if (event.display < 1 || event.display > 2 || event.button < 0 || event.button > 11) {
                __builtin_trap();
            }
        }
    } catch (const zsim::ScenarioError&) {
    }
    return 0;
}
