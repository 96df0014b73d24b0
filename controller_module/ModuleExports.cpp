// The module's public surface: three factory functions, exported undecorated, which the display
// module finds by name after loading this module, and otpcDeleteVessel, which it calls, when the
// module has it, before the simulator deletes a vessel. The caller owns a returned controller and
// destroys it through its virtual destructor, which runs this module's code; the module keeps
// only a list of the controllers that exist (CTrafficController::LiveControllers), so that a
// vessel's deletion reaches all of them.
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "library/interfaces/IMainController.h"
#include "library/util/PositionSnapshot.h"

using Corvex::Interfaces::IController;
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

// The vessel still exists; its MFD controller (null if it never had one) is already destroyed and
// only compared with. Every controller of this module drops what it holds for either, and the
// towers free the vessel's pads, before the call returns.
DLLCLBK void otpcDeleteVessel(VESSEL* vessel, IController* mfdController) {
    using Corvex::TrafficController::CTrafficController;
    // The vessel's handle and interface may come back for a new vessel.
    Corvex::Util::CPositionSnapshot::Instance().Forget();
    CTrafficController::DeletedVessel gone;
    gone.vessel = vessel;
    gone.mfdController = mfdController;
    // A copy: nothing is created or destroyed meanwhile, but the list is not ours to hold.
    const std::vector<CTrafficController*> controllers = CTrafficController::LiveControllers();
    for (CTrafficController* controller : controllers) {
        controller->CollectOperations(gone);
    }
    for (CTrafficController* controller : controllers) {
        controller->DropVessel(gone);
        if (auto* tower = dynamic_cast<CTrafficControllerBase*>(controller)) {
            tower->ForgetPadsOf(vessel);
        }
    }
}
