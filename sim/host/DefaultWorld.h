// The stand-in's default world: Earth and Moon, the bases Alpha, Bravo, Charlie and Delta on
// Earth and Tycho on the Moon with their pads and landing transmitters, and the vessels GL-01
// (focus), GL-02, SH-03 and Cargo-7. The bundled traffic configuration names the same bases.
#pragma once

#include <string>
#include <vector>

#include "sim/host/World.h"

namespace zsim {

constexpr double kEarthRadius = 6371000.0;
constexpr double kMoonRadius = 1737400.0;

// Fills an empty world and gives GL-01 the focus record.
void BuildDefaultWorld(World& world);

// The traffic configuration files that go with the default world: path relative to the simulator
// root ("Config/Earth/Traffic/Planet.trf") and content.
struct ConfigFile {
    std::string path;
    std::string content;
};
std::vector<ConfigFile> DefaultTrafficConfig();

}  // namespace zsim
