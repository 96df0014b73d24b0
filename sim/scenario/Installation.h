// The world of a simulator installation, read from the installation's own files the way the
// simulator reads them, so that one scenario runs in both hosts over the same geometry: a body's
// mean radius and rotation from Config/<body>.cfg, its surface bases from the base files that
// file names (a BEGIN_SURFBASE list of folders and single bases, or Config/<body>/Base/ without
// one), and each base's position and landing pads with their landing transmitters.
//
// What the simulator takes from the files and what is left out:
// - A base file counts when its first line reads BASE-V2.0; its name is its Name item, its
//   position its Location (longitude, latitude in degrees). A base whose name an earlier one
//   already has is left out, as the simulator does.
// - Landing pads are the objects LPAD1, LPAD2 and LPAD2A, and MESH objects marked LPAD, in file
//   order; a pad's POS is metres south (x) and east (z) of the base, its NAV the landing
//   transmitter in MHz. The object list ends at END_OBJECTLIST or at the first object the
//   simulator cannot read. Runways, beacons (VOR) and scenery are left out.
// - The simulator visits a folder's base files in the order the file system lists them; here they
//   are taken in the order of their names, so every machine builds the same world.
// - Folders limited to a period or a context (DIR ... PERIOD, DIR ... CONTEXT) are left out.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "sim/scenario/Scenario.h"

namespace zsim {

// A fault reading an installation: the message names the file (and line) and what is wrong.
class InstallationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InstallationWorld {
    std::vector<ScenarioBody> bodies;  // in the order asked for, positions left at the origin
    std::vector<ScenarioBase> bases;   // every body's bases, body by body
};

// `dir` is the installation's folder (the one holding Config/); `bodies` names the bodies wanted.
// Throws InstallationError when the folder or a body's configuration file is missing or a value
// the world needs (a body's Size) is unreadable.
InstallationWorld ReadInstallation(const std::string& dir, const std::vector<std::string>& bodies);

}  // namespace zsim
