// A look over a simulator root before anything runs, for the person who set it up. The modules
// stay silent about a broken installation, as they must inside the simulator, so without this a
// missing controller module or a mistyped frequency only shows as a run without radio traffic.
//
// Warns, one line each and naming the file (and line), about: a display or controller module
// that is missing or that the loader would refuse; a missing Config/ folder; a planet of the
// world without traffic configuration; configuration lines the display module's loader will
// ignore; frequencies outside 108.00 to 140.00 MHz; a base file naming a base the world lacks
// (when the world has every base, as the default world and an installation's do);
// two controllers on one channel that a vessel can be in range of at once (the radio carries a
// call to every radio on its channel, so that vessel would hear both and reach the nearer). The
// ranges are the default controller module's. Nothing is loaded or changed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zsim {

struct Scenario;

// A surface base of the world, where the traffic configuration may name it.
struct RootCheckBase {
    std::string name;
    std::string body;
    double lat = 0.0;  // degrees
    double lng = 0.0;
    double bodyRadius = 0.0;  // m
};

struct RootCheckInput {
    std::string root;                  // the simulator root
    std::string buildRoot;             // whose Modules/ serve a root that has none (may be empty)
    std::vector<std::string> planets;  // the world's planets, by name
    std::vector<RootCheckBase> bases;  // the world's bases
    // Whether `bases` are every base the world has (the default world's, an installation's):
    // then a base file naming another is a mistake. A scenario's own bases may be a few of them.
    bool everyBase = true;
};

// Writes "zentrel-sim: warning: ..." lines to `out`; the number of warnings.
int CheckRoot(const RootCheckInput& input, std::ostream& out);

// Adds the planets of a scenario's world (its bodies, in the scenario's order) and its bases that
// `input` lacks.
void AddWorldOf(const Scenario& scenario, RootCheckInput& input);

}  // namespace zsim
