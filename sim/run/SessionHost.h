// What the runs of several scenarios in one process share, as a simulator shares its loaded
// plug-ins between the scenarios a pilot flies one after another: the simulator root (working
// directory, and the temporary root of links for a root of configuration only), the Simulation
// and the display module loaded into it. The first run prepares the root and loads the module;
// every run brings its own world, the Simulation moves to it (Simulation::ReplaceWorld) and the
// module starts afresh when the viewport opens on it. A run's end closes its displays and the
// viewport but leaves the module loaded. Finished runs leave their worlds here: the display
// module holds the old world's handles until its next start, and those must never name an object
// of a later world. Every run of a host must use the same root and end before the host does.
//
// A run given no host has one of its own, which it shuts down at its end.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zsim {

class Plugin;
class Simulation;
class World;

class SessionHost {
public:
    SessionHost();
    ~SessionHost();  // Shutdown()
    SessionHost(const SessionHost&) = delete;
    SessionHost& operator=(const SessionHost&) = delete;

    // The simulator root the runs work in, made the working directory: `root` itself, or, when
    // it has no Modules/ folder, a temporary root of links to its files and to the Modules/ of
    // `buildRoot`. Done for the first run; a later run must name the same root. False, with the
    // reason on `err`, when the root is not usable (nothing is left changed then).
    bool PrepareRoot(const std::string& root, const std::string& buildRoot, std::ostream& err);

    // The simulator, moved to `world`: made for the first run's world, and for every later run
    // the same simulator with its loaded modules meeting the new world.
    Simulation& SimulationFor(World& world);

    // The display module of the root, loaded on first use; null, with the reason on `err`, when
    // it cannot be loaded.
    Plugin* DisplayModule(std::ostream& err);

    // A finished run's world, kept until the host shuts down.
    void KeepWorld(std::unique_ptr<World> world);

    // The modules released (ExitModule), then the worlds, then the working directory restored and
    // the temporary root removed. Safe to call twice.
    void Shutdown();

private:
    bool rootPrepared_ = false;
    std::string root_;  // the root every run must name
    std::string effectiveRoot_;
    std::string previousDir_;
    std::string tempRoot_;
    std::unique_ptr<Simulation> sim_;
    Plugin* plugin_ = nullptr;
    std::vector<std::unique_ptr<World>> worlds_;
};

}  // namespace zsim
