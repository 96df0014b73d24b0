#include "mfd_module/main_controller/CMainController.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/comms/CMediator.h"
#include "library/util/PositionSnapshot.h"
#include "mfd_module/main_controller/CMFDControllerList.h"
#include "mfd_module/main_controller/CTrafficConfigLoader.h"
#include "mfd_module/main_controller/CTrafficControllerList.h"
#include "platform/ModuleLoader.h"

namespace Corvex::MainController {

using Corvex::CommsDevices::CMediator;
using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::IController;
using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::IMFDController;
using Corvex::Interfaces::ITrafficController;

namespace {

CMainController* instance = nullptr;

// One traffic controller tree taken apart: every controller once, children before their parent,
// and every parent-child link, so that the links can be cut while all of them still live.
struct TreeParts {
    std::vector<ITrafficController*> postOrder;
    std::vector<std::pair<ITrafficController*, ITrafficController*>> links;
    std::unordered_set<ITrafficController*> seen;

    void Collect(ITrafficController* controller) {
        if (controller == nullptr || !seen.insert(controller).second) {
            return;  // a module may hand out one controller twice; it dies once
        }
        for (IComponent* child : controller->GetChildren()) {
            if (auto* sub = dynamic_cast<ITrafficController*>(child)) {
                links.emplace_back(controller, sub);
                Collect(sub);
            }
        }
        postOrder.push_back(controller);
    }
};

}  // namespace

CMainController* CMainController::GetInstance() {
    if (instance == nullptr) {
        instance = new CMainController();
    }
    return instance;
}

void CMainController::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

CMainController::CMainController() {
    // The children's order is the order of work in every step: the mediator distributes one
    // pending transmission first, then the traffic controllers run, then the MFD controllers.
    mediator = CMediator::GetInstance();
    AddComponent(mediator);
    trafficControllers = new CTrafficControllerList();
    AddComponent(trafficControllers);
    mfdControllers = new CMFDControllerList();
    AddComponent(mfdControllers);
}

CMainController::~CMainController() {
    DiscardRun();
    children.clear();
    delete mfdControllers;
    delete trafficControllers;
    mfdControllers = nullptr;
    trafficControllers = nullptr;
    // The mediator is always the process's instance; it goes with the main controller.
    CMediator::DestroyInstance();
    mediator = nullptr;
}

void CMainController::Update(double simt) {
    if (stopped) {
        return;
    }
    // Positions asked for in this step are read from the host once (the ship lists).
    const Corvex::Util::CPositionSnapshotScope positions;
    // The main controller keeps no time of its own: straight to the children, past
    // IController::Update, which would store it.
    ICompositeComponent::Update(simt);  // NOLINT(bugprone-parent-virtual-call)
}

void CMainController::Accept(IControllerVisitor* visitor) {
    for (IComponent* child : children) {
        if (auto* controller = dynamic_cast<IController*>(child)) {
            controller->Accept(visitor);
        }
    }
}

void CMainController::BuildName(char* buffer) {
    if (buffer != nullptr) {
        buffer[0] = '\0';
    }
}

void CMainController::WriteScenario(FILEHANDLE scn) {
    if (scn != nullptr) {
        // The SDK takes both as char*.
        char item[] = "MAIN";
        char value[] = "TESTING";
        oapiWriteScenario_string(scn, item, value);
    }
}

void CMainController::ReadScenario(FILEHANDLE scn) {
    if (scn == nullptr) {
        return;
    }
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
    }
}

void CMainController::Start() {
    // A new render window in the same process: the controllers of the previous run refer to
    // that run's objects, so they go, with the modules that made them, before the configuration
    // is read again.
    if (started) {
        DiscardRun();
    }
    loader = std::make_unique<CTrafficConfigLoader>(this);
    loader->LoadAll();
    stopped = false;
    started = true;
}

// Ends a run, in an order in which nothing is used after it is gone:
//  1. MFD controllers. Their radios leave the mediator first, which drops what is still on the
//     way to them; those transmissions and their own queues may carry command lists that belong
//     to vessel records of traffic controllers, so the records must still exist.
//  2. Traffic controllers, children before parents: every parent-child link is cut first, then
//     each controller is destroyed through its virtual destructor, which runs the code of the
//     module that made it. Their radios leave the mediator as they go.
//  3. The mediator, if it still holds a transmission or a listener, makes way for a fresh one;
//     the payloads it destroys may be objects of a controller module, which is still loaded.
//  4. The controller modules, once nothing they made is left.
void CMainController::DiscardRun() {
    std::vector<IComponent*> vessels = mfdControllers->GetChildren();
    for (IComponent* controller : vessels) {
        mfdControllers->RemoveComponent(controller);
    }
    std::unordered_set<IComponent*> destroyed;
    for (IComponent* controller : vessels) {
        if (destroyed.insert(controller).second) {
            delete controller;
        }
    }

    TreeParts trees;
    const std::vector<IComponent*> planets = trafficControllers->GetChildren();
    for (IComponent* planet : planets) {
        trees.Collect(dynamic_cast<ITrafficController*>(planet));
        trafficControllers->RemoveComponent(planet);
    }
    for (auto& [parent, child] : trees.links) {
        parent->RemoveComponent(child);
    }
    for (ITrafficController* controller : trees.postOrder) {
        delete controller;
    }

    if (mediator != nullptr &&
        (mediator->GetPendingCount() != 0 || mediator->GetListenerCount() != 0)) {
        CMediator::DestroyInstance();
        mediator = CMediator::GetInstance();
        children.front() = mediator;
        mediator->SetParent(this);
    }

    if (loader != nullptr) {
        loader->ReleaseModules();
        loader.reset();
    }
}

// The controller module's optional export for a vessel about to be deleted. Bound by name, so a
// module without it still works, and no interface slot had to change for it.
using DeleteVesselExport = void (*)(VESSEL* vessel, Corvex::Interfaces::IController* mfdController);
constexpr const char* kDeleteVesselExport = "otpcDeleteVessel";

void CMainController::DeleteVessel(OBJHANDLE handle) {
    VESSEL* vessel = handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
    if (vessel == nullptr) {
        return;
    }
    std::vector<IMFDController*> own;
    for (IComponent* child : mfdControllers->GetChildren()) {
        auto* controller = dynamic_cast<IMFDController*>(child);
        if (controller == nullptr) {
            continue;
        }
        if (controller->GetVessel() == vessel) {
            own.push_back(controller);
        }
    }
    // Destroyed before the records go: what is queued for them may carry a record's list.
    for (IMFDController* controller : own) {
        mfdControllers->RemoveComponent(controller);
        delete controller;
    }
    if (loader == nullptr) {
        return;
    }
    // One MFD controller per vessel is the rule; should there be more, each is dropped.
    std::vector<Corvex::Interfaces::IController*> gone(own.begin(), own.end());
    if (gone.empty()) {
        gone.push_back(nullptr);  // the towers' pads and the like still go
    }
    for (Platform::ModuleHandle module : loader->GetModuleHandles()) {
        auto drop =
            reinterpret_cast<DeleteVesselExport>(Platform::FindExport(module, kDeleteVesselExport));
        if (drop == nullptr) {
            continue;
        }
        for (Corvex::Interfaces::IController* controller : gone) {
            drop(vessel, controller);
        }
    }
}

void CMainController::FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) {
    mfdControllers->BroadcastFocusChanged(newFocus, oldFocus);
}

ITrafficController* CMainController::FindBaseController(OBJHANDLE base) {
    return trafficControllers->FindBaseController(base);
}

ITrafficController* CMainController::FindGroundController(OBJHANDLE base) {
    return trafficControllers->FindGroundController(base);
}

ITrafficController* CMainController::FindNearestBaseController(VESSEL* vessel) {
    return trafficControllers->FindNearestBaseController(vessel);
}

ITrafficController* CMainController::FindNearestControllerOnChannel(int channel, VESSEL* vessel) {
    return trafficControllers->FindNearestControllerOnChannel(channel, vessel);
}

ITrafficController* CMainController::FindPlanetControllerForVessel(VESSEL* vessel) {
    return trafficControllers->FindPlanetControllerForVessel(vessel);
}

ITrafficController* CMainController::FindPlanetController(OBJHANDLE planet) {
    return trafficControllers->FindPlanetController(planet);
}

IMFDController* CMainController::FindMFDController(VESSEL* vessel) {
    return mfdControllers->FindMFDController(vessel);
}

bool CMainController::AddTrafficController(ITrafficController* controller) {
    if (controller == nullptr) {
        return false;  // a null member would break every later step
    }
    trafficControllers->AddComponent(controller);
    return true;
}

bool CMainController::AddMFDController(IMFDController* controller) {
    if (controller == nullptr) {
        return false;
    }
    mfdControllers->AddComponent(controller);
    return true;
}

Corvex::CommsDevices::IMediator* CMainController::GetMediator() {
    return mediator;
}

}  // namespace Corvex::MainController
