/*
 * Holds the controllers of the single-module build under one instance, made on first use, and
 * drives them step by step. The first Update loads the configuration; every Update that is not
 * stopped then steps the children. The children list carries ownership, while trafficControllers
 * and mfdControllers only serve the look-ups and are emptied by Stop. The Create methods reuse a
 * controller their look-up finds and otherwise make, initialise and register one. A vessel leaves
 * through DeleteVessel, which removes its controllers from these lists and then from the towers'
 * records and radios.
 */
#include "single_module/MainController.h"

#include <cmath>
#include <unordered_set>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "mfd_module/mfd/MFDController.h"
#include "single_module/CSingleConfigLoader.h"
#include "single_module/CSingleMediator.h"
#include "single_module/CTrafficControllerBase.h"
#include "single_module/CTrafficControllerGround.h"
#include "single_module/CTrafficControllerPlanet.h"

using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::IMFDController;

namespace {

MainController* instance = nullptr;

// Makes no null checks: Nearest has ruled out a null vessel, and Register admits a controller only
// after Initialise has bound its object.
double DistanceTo(CTrafficController* controller, VESSEL* vessel) {
    VECTOR3 relative{0.0, 0.0, 0.0};
    oapiGetRelativePos(controller->GetObjectHandle(), vessel->GetHandle(), &relative);
    return std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
}

// A filter for Nearest that lets every candidate pass; the number is ignored.
bool AnyController(CTrafficController*, int) {
    return true;
}

bool OnChannel(CTrafficController* controller, int channel) {
    return controller->GetChannel() == channel;
}

bool ControlsPlanet(CTrafficController* controller, int) {
    OBJHANDLE object = controller->GetObjectHandle();
    return object != nullptr && oapiGetObjectType(object) == OBJTP_PLANET;
}

}  // namespace

MainController* MainController::GetInstance() {
    if (instance == nullptr) {
        instance = new MainController();
    }
    return instance;
}

void MainController::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

// The mediator has to exist before any traffic controller is initialised, because Initialise
// registers the radio with it.
MainController::MainController() {
    mediator = new CSingleMediator();
    AddComponent(mediator);
}

// Destroys the MFD controllers first, then the traffic controllers and the mediator last, since a
// traffic controller's destructor still reaches the mediator to unregister its radio.
MainController::~MainController() {
    // Every child but the mediator is a controller this object made or was given; those of
    // earlier runs (after Stop) are among them.
    std::vector<IComponent*> vessels;
    std::vector<IComponent*> traffic;
    // Sorting happens before the first delete, because dynamic_cast needs living objects.
    for (IComponent* child : children) {
        if (dynamic_cast<MFDController*>(child) != nullptr) {
            vessels.push_back(child);
        } else if (child != mediator) {
            traffic.push_back(child);
        }
    }
    // Emptied before the deletions, so no list holds a destroyed controller while the destructors
    // run.
    children.clear();
    mfdControllers.clear();
    trafficControllers.clear();
    // The Add methods accept the same controller twice, so a pointer may be listed more than once;
    // the set makes sure it is deleted once.
    std::unordered_set<IComponent*> destroyed;
    for (IComponent* child : vessels) {
        if (destroyed.insert(child).second) {
            delete child;
        }
    }
    for (IComponent* child : traffic) {
        if (destroyed.insert(child).second) {
            delete child;
        }
    }
    delete mediator;
    mediator = nullptr;
}

// The handle must still lead to a vessel interface, so call this before Orbiter removes the
// vessel; otherwise nothing happens.
void MainController::DeleteVessel(OBJHANDLE handle) {
    VESSEL* vessel = handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
    if (vessel == nullptr) {
        return;
    }
    // The vessel's controllers are collected first, since erasing from mfdControllers inside the
    // loop over it would break the iteration. The other vessels' controllers are told to forget
    // the handle.
    std::vector<MFDController*> own;
    for (MFDController* controller : mfdControllers) {
        if (controller->GetVessel() == vessel) {
            own.push_back(controller);
        } else {
            controller->ForgetVessel(handle);
        }
    }
    for (MFDController* controller : own) {
        // Unlisted before it is deleted further down, so that no later step or look-up meets it.
        std::erase(mfdControllers, controller);
        RemoveComponent(controller);
    }
    // Also the controllers of earlier runs that are still children.
    std::vector<CTrafficController*> traffic;
    for (IComponent* child : children) {
        if (auto* controller = dynamic_cast<CTrafficController*>(child)) {
            traffic.push_back(controller);
        }
    }
    std::unordered_set<MFDController*> destroyed;
    std::vector<std::pair<MFDController*, IController*>> gone;
    for (MFDController* controller : own) {
        if (destroyed.insert(controller).second) {
            // Both pointers are stored while the object lives, because the conversion to
            // IController must not be made from a deleted one.
            gone.emplace_back(controller, controller);
            delete controller;
        }
    }
    for (auto& [controller, sender] : gone) {
        for (CTrafficController* tower : traffic) {
            tower->ForgetVessel(controller, sender);
        }
    }
}

// The stopped flag is tested first, so after Stop an Update does not start things again by itself;
// only a call to Start does. The very first Update starts and then steps the children in the same
// call.
void MainController::Update(double simt) {
    if (stopped) {
        return;
    }
    if (!started) {
        Start();
    }
    IController::Update(simt);
}

void MainController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    for (CTrafficController* controller : trafficControllers) {
        controller->Accept(visitor);
    }
}

void MainController::BuildName(char* buffer) {
    if (buffer != nullptr) {
        buffer[0] = '\0';
    }
}

// Loads on every call. After a Stop the look-up lists are empty, so the Create methods find
// nothing to reuse and make new controllers beside the children of the earlier run.
void MainController::Start() {
    CSingleConfigLoader(this).LoadAll();
    stopped = false;
    started = true;
}

// Deletes nothing: the controllers stay children and are freed by the destructor or DeleteVessel.
// The look-ups find none of them until they are registered again.
void MainController::Stop() {
    stopped = true;
    trafficControllers.clear();
    mfdControllers.clear();
}

void MainController::FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) {
    for (MFDController* controller : mfdControllers) {
        controller->FocusChanged(newFocus, oldFocus);
    }
}

// ---- look-ups -----------------------------------------------------------------------------------

CTrafficController* MainController::FindPlanetController(OBJHANDLE planet) {
    for (CTrafficController* controller : trafficControllers) {
        if (controller->IsPlanetControllerFor(planet)) {
            return controller;
        }
    }
    return nullptr;
}

CTrafficController* MainController::FindBaseController(OBJHANDLE base) {
    for (CTrafficController* controller : trafficControllers) {
        if (controller->IsTowerFor(base)) {
            return controller;
        }
    }
    return nullptr;
}

// Searches only below the base's tower, so a ground controller that is not linked to it, or a base
// without tower, gives null.
CTrafficController* MainController::FindGroundController(OBJHANDLE base) {
    CTrafficController* tower = FindBaseController(base);
    if (tower == nullptr) {
        return nullptr;
    }
    for (CTrafficController* controller : tower->GetSubControllers()) {
        if (controller->IsGroundControllerFor(base)) {
            return controller;
        }
    }
    return nullptr;
}

// The filter is a plain function pointer, so a value such as the channel travels beside it as
// argument. With accepted candidates at 500, 300 and 300 metres the second wins: 300 is less than
// 500, but the third is not strictly nearer.
CTrafficController* MainController::Nearest(const std::vector<CTrafficController*>& candidates,
                                            VESSEL* vessel,
                                            bool (*accept)(CTrafficController*, int),
                                            int argument) {
    if (vessel == nullptr) {
        return nullptr;
    }
    CTrafficController* found = nullptr;
    // Has no meaning until found is set; the null test below keeps the first accepted distance
    // from being compared with it.
    double best = 0.0;
    for (CTrafficController* controller : candidates) {
        if (!accept(controller, argument)) {
            continue;
        }
        const double distance = DistanceTo(controller, vessel);
        // The first one is the start; a later one only replaces it when strictly nearer.
        if (found == nullptr || distance < best) {
            found = controller;
            best = distance;
        }
    }
    return found;
}

// Goes through all registered controllers, so unlike FindGroundController it also finds one that
// is not linked to a tower.
CTrafficController* MainController::FindAnyGroundController(OBJHANDLE base) {
    for (CTrafficController* controller : trafficControllers) {
        if (controller->IsGroundControllerFor(base)) {
            return controller;
        }
    }
    return nullptr;
}

CTrafficController* MainController::FindNearestControllerOnChannel(int channel, VESSEL* vessel) {
    return Nearest(trafficControllers, vessel, OnChannel, channel);
}

// Considers only the controllers linked below the planet's controller; a base that was never
// linked is not found, however near it is.
CTrafficController* MainController::FindNearestBaseController(OBJHANDLE planet, VESSEL* vessel) {
    CTrafficController* planetController = FindPlanetController(planet);
    if (planetController == nullptr) {
        return nullptr;
    }
    return Nearest(planetController->GetSubControllers(), vessel, AnyController, 0);
}

CTrafficController* MainController::FindNearestBaseController(VESSEL* vessel) {
    return vessel != nullptr ? FindNearestBaseController(vessel->GetSurfaceRef(), vessel) : nullptr;
}

CTrafficController* MainController::FindPlanetControllerForVessel(VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    // A vessel without surface reference gives a null handle, which no planet controller accepts.
    // That case, and a planet without controller, falls through to the nearest controller of any
    // planet.
    if (CTrafficController* planet = FindPlanetController(vessel->GetSurfaceRef())) {
        return planet;
    }
    return Nearest(trafficControllers, vessel, ControlsPlanet, 0);
}

// If a vessel has several controllers, the one registered first is returned.
IMFDController* MainController::FindMFDController(VESSEL* vessel) {
    for (MFDController* controller : mfdControllers) {
        if (controller->GetVessel() == vessel) {
            return controller;
        }
    }
    return nullptr;
}

// ---- registration -------------------------------------------------------------------------------

bool MainController::AddTrafficController(ITrafficController* controller) {
    // Null or another implementation fails the cast; the caller then still owns the controller.
    // Once accepted, it belongs to this object as a child.
    auto* traffic = dynamic_cast<CTrafficController*>(controller);
    if (traffic == nullptr) {
        return false;
    }
    trafficControllers.push_back(traffic);
    AddComponent(traffic);
    return true;
}

bool MainController::AddMFDController(IMFDController* controller) {
    // Same ownership rule as AddTrafficController: on false the caller keeps the controller.
    auto* vessel = dynamic_cast<MFDController*>(controller);
    if (vessel == nullptr) {
        return false;
    }
    mfdControllers.push_back(vessel);
    AddComponent(vessel);
    return true;
}

Corvex::CommsDevices::IMediator* MainController::GetMediator() {
    return mediator;
}

// Takes over the controller in either case: it is deleted when Initialise refuses the object, so
// the caller must go on with the returned pointer.
CTrafficController* MainController::Register(CTrafficController* controller, OBJHANDLE object,
                                             float mhz) {
    if (!controller->Initialise(object, mhz)) {
        delete controller;
        return nullptr;
    }
    AddTrafficController(controller);
    return controller;
}

// Null unless the object has the kind's type; an existing controller of the kind for the object
// is returned unchanged, else a new one of that kind is made and registered.
template <typename Kind>
CTrafficController* MainController::Create(OBJHANDLE object, int objectType, float mhz,
                                           CTrafficController* (MainController::*find)(OBJHANDLE)) {
    if (object == nullptr || oapiGetObjectType(object) != objectType) {
        return nullptr;
    }
    // An existing controller keeps its frequency; mhz counts only for a new one. Passing the
    // look-up in lets each kind decide what counts as existing.
    if (CTrafficController* existing = (this->*find)(object)) {
        return existing;
    }
    return Register(new Kind(this), object, mhz);
}

CTrafficController* MainController::CreatePlanetController(OBJHANDLE planet, float mhz) {
    return Create<CTrafficControllerPlanet>(planet, OBJTP_PLANET, mhz,
                                            &MainController::FindPlanetController);
}

// Looks for a tower only, so a ground controller of the same base does not stand in its way
// although both use the same object type.
CTrafficController* MainController::CreateBaseController(OBJHANDLE base, float mhz) {
    return Create<CTrafficControllerBase>(base, OBJTP_SURFBASE, mhz,
                                          &MainController::FindBaseController);
}

CTrafficController* MainController::CreateGroundController(OBJHANDLE base, float mhz) {
    // An existing one counts only where the look-ups find it, below the base's tower: one that
    // is not linked (made before its tower, or by an earlier GND line of the same file) is not
    // found, and the new one is the one this file links.
    return Create<CTrafficControllerGround>(base, OBJTP_SURFBASE, mhz,
                                            &MainController::FindGroundController);
}
