// The module's public surface: three factory functions, exported undecorated, which the display
// module finds by name after loading this module. The module keeps no global state and no
// reference to the controllers it makes: the caller owns a returned controller and destroys it
// through its virtual destructor, which runs this module's code.
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "library/interfaces/IMainController.h"

using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;

namespace {

// Wrong object type: null. An existing controller of the kind for the object: that one, the
// frequency unused. Otherwise a new one, destroyed again when it cannot initialise.
template <typename Controller>
ITrafficController* CreateController(
    IMainController* mainController, OBJHANDLE object, float frequencyMHz, int objectType,
    ITrafficController* (IMainController::*findExisting)(OBJHANDLE)) {
    if (object == nullptr || oapiGetObjectType(object) != objectType) {
        return nullptr;
    }
    if (mainController != nullptr) {
        if (ITrafficController* existing = (mainController->*findExisting)(object)) {
            return existing;
        }
    }
    auto* controller = new Controller(mainController);
    if (!controller->Initialise(object, frequencyMHz)) {
        delete controller;
        return nullptr;
    }
    return controller;
}

}  // namespace

DLLCLBK ITrafficController* otpcCreatePlanetController(IMainController* mainController,
                                                       OBJHANDLE object, float frequencyMHz) {
    return CreateController<CTrafficControllerPlanet>(
        mainController, object, frequencyMHz, OBJTP_PLANET, &IMainController::FindPlanetController);
}

DLLCLBK ITrafficController* otpcCreateBaseController(IMainController* mainController,
                                                     OBJHANDLE object, float frequencyMHz) {
    return CreateController<CTrafficControllerBase>(
        mainController, object, frequencyMHz, OBJTP_SURFBASE, &IMainController::FindBaseController);
}

DLLCLBK ITrafficController* otpcCreateGroundController(IMainController* mainController,
                                                       OBJHANDLE object, float frequencyMHz) {
    return CreateController<CTrafficControllerGround>(mainController, object, frequencyMHz,
                                                      OBJTP_SURFBASE,
                                                      &IMainController::FindGroundController);
}
