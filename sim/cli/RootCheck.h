// A look over a simulator root before anything runs, for the person who set it up. The modules
// stay silent about a broken installation, as they must inside the simulator, so without this a
// missing controller module or a mistyped frequency only shows as a run without radio traffic.
//
// Warns, one line each and naming the file (and line), about: a display or controller module
// that is missing or that the loader would refuse; a missing Config/ folder; a planet of the
// world without traffic configuration; configuration lines the display module's loader will
// ignore; frequencies outside 108.00 to 140.00 MHz. Nothing is loaded or changed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zsim {

struct Scenario;

struct RootCheckInput {
    std::string root;                  // the simulator root
    std::string buildRoot;             // whose Modules/ serve a root that has none (may be empty)
    std::vector<std::string> planets;  // the world's planets, by name
};

// Writes "zentrel-sim: warning: ..." lines to `out`; the number of warnings.
int CheckRoot(const RootCheckInput& input, std::ostream& out);

// Adds the planets of a scenario's world (its bodies, in the scenario's order) that `into` lacks.
void AddPlanetsOf(const Scenario& scenario, std::vector<std::string>& into);

}  // namespace zsim
