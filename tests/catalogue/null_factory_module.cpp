// A controller module that loads and exports all three factories, each of which makes nothing:
// a configuration naming it must leave the controllers it asks for missing, without falling back
// to the default module.
#include "OrbiterAPI.h"

namespace Corvex::Interfaces {
class IMainController;
class ITrafficController;
}  // namespace Corvex::Interfaces

using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;

DLLCLBK ITrafficController* otpcCreatePlanetController(IMainController*, OBJHANDLE, float) {
    return nullptr;
}

DLLCLBK ITrafficController* otpcCreateBaseController(IMainController*, OBJHANDLE, float) {
    return nullptr;
}

DLLCLBK ITrafficController* otpcCreateGroundController(IMainController*, OBJHANDLE, float) {
    return nullptr;
}
