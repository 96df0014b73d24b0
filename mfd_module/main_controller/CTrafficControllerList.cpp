#include "mfd_module/main_controller/CTrafficControllerList.h"

#include "host/VESSEL.h"
#include "mfd_module/main_controller/FindBaseControllerVisitor.h"
#include "mfd_module/main_controller/FindGroundControllerVisitor.h"
#include "mfd_module/main_controller/FindNearestBaseControllerVisitor.h"
#include "mfd_module/main_controller/FindNearestControllerOnFreqVisitor.h"
#include "mfd_module/main_controller/FindNearestGroundControllerVisitor.h"
#include "mfd_module/main_controller/FindNearestPlanetControllerVisitor.h"
#include "mfd_module/main_controller/FindPlanetControllerVisitor.h"

namespace Corvex::MainController {

using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::ITrafficController;

void CTrafficControllerList::VisitAll(IControllerVisitor* visitor) {
    for (auto* child : children) {
        if (auto* controller = dynamic_cast<ITrafficController*>(child)) {
            controller->Accept(visitor);
        }
    }
}

ITrafficController* CTrafficControllerList::FindPlanetController(OBJHANDLE planet) {
    if (oapiGetObjectType(planet) != OBJTP_PLANET) {
        return nullptr;
    }
    FindPlanetControllerVisitor visitor(planet);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindBaseController(OBJHANDLE base) {
    if (oapiGetObjectType(base) != OBJTP_SURFBASE) {
        return nullptr;
    }
    FindBaseControllerVisitor visitor(base);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindGroundController(OBJHANDLE base) {
    if (oapiGetObjectType(base) != OBJTP_SURFBASE) {
        return nullptr;
    }
    FindGroundControllerVisitor visitor(base);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindNearestControllerOnChannel(int channel,
                                                                           VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    FindNearestControllerOnFreqVisitor visitor(channel, vessel);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindNearestBaseController(VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    FindNearestBaseControllerVisitor visitor(vessel);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindNearestGroundController(VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    FindNearestGroundControllerVisitor visitor(vessel);
    VisitAll(&visitor);
    return visitor.found;
}

ITrafficController* CTrafficControllerList::FindPlanetControllerForVessel(VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    if (auto* planet = FindPlanetController(vessel->GetSurfaceRef())) {
        return planet;
    }
    FindNearestPlanetControllerVisitor visitor(vessel);
    VisitAll(&visitor);
    return visitor.found;
}

}  // namespace Corvex::MainController
