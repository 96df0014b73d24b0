// What the shared main page offers in the single-module build: not the MFD controller's own list
// (which only a command list received by radio would fill, and this build sends none) but the
// list of the traffic controller the vessel is in contact with, for this vessel.
#pragma once

#include <vector>

namespace Corvex::Commands {
class IControllerCommand;
}
class MFDController;

// Empty without a contact. The entries belong to the traffic controller and may change in any
// step, so a page asks again whenever it draws or handles a key.
const std::vector<Corvex::Commands::IControllerCommand*>& SingleOfferedCommands(
    MFDController* controller);
