/*
 * Answers look-ups by walking the registered trees with a visitor. Each public method first checks
 * its handle or vessel, then Search builds the matching visitor, sends it through VisitAll and
 * returns what it kept, or null when nothing matched. No result is cached, so a controller added
 * or removed between two calls is taken into account.
 */
#include "mfd_module/main_controller/CTrafficControllerList.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "mfd_module/main_controller/FindControllerVisitors.h"

namespace Corvex::MainController {

using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::ITrafficController;

namespace {

// Runs one look-up visitor over the whole list and gives what it kept.
template <typename Visitor, typename... Args>
ITrafficController* Search(CTrafficControllerList* list, Args... args) {
    // The visitor lives only for this search, so no match carries over from an earlier one.
    Visitor visitor(args...);
    list->VisitAll(&visitor);
    return visitor.found;
}

}  // namespace

void CTrafficControllerList::VisitAll(IControllerVisitor* visitor) {
    for (auto* child : children) {
        // Children are stored as general components; one that is not a traffic controller is
        // passed over.
        if (auto* controller = dynamic_cast<ITrafficController*>(child)) {
            controller->Accept(visitor);
        }
    }
}

ITrafficController* CTrafficControllerList::FindPlanetController(OBJHANDLE planet) {
    // Checking the type first spares the walk through the trees for a handle that cannot match.
    return oapiGetObjectType(planet) == OBJTP_PLANET
               ? Search<FindPlanetControllerVisitor>(this, planet)
               : nullptr;
}

ITrafficController* CTrafficControllerList::FindBaseController(OBJHANDLE base) {
    return oapiGetObjectType(base) == OBJTP_SURFBASE ? Search<FindBaseControllerVisitor>(this, base)
                                                     : nullptr;
}

ITrafficController* CTrafficControllerList::FindGroundController(OBJHANDLE base) {
    return oapiGetObjectType(base) == OBJTP_SURFBASE
               ? Search<FindGroundControllerVisitor>(this, base)
               : nullptr;
}

ITrafficController* CTrafficControllerList::FindNearestControllerOnChannel(int channel,
                                                                           VESSEL* vessel) {
    return vessel != nullptr ? Search<FindNearestControllerOnFreqVisitor>(this, channel, vessel)
                             : nullptr;
}

ITrafficController* CTrafficControllerList::FindNearestBaseController(VESSEL* vessel) {
    return vessel != nullptr ? Search<FindNearestBaseControllerVisitor>(this, vessel) : nullptr;
}

ITrafficController* CTrafficControllerList::FindNearestGroundController(VESSEL* vessel) {
    return vessel != nullptr ? Search<FindNearestGroundControllerVisitor>(this, vessel) : nullptr;
}

ITrafficController* CTrafficControllerList::FindPlanetControllerForVessel(VESSEL* vessel) {
    if (vessel == nullptr) {
        return nullptr;
    }
    // The search by distance runs only when the vessel's surface reference is no planet or has no
    // registered controller, for example because its Planet.trf is absent.
    if (auto* planet = FindPlanetController(vessel->GetSurfaceRef())) {
        return planet;
    }
    return Search<FindNearestPlanetControllerVisitor>(this, vessel);
}

}  // namespace Corvex::MainController
