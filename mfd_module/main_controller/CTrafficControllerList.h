#pragma once

#include "OrbiterAPI.h"
#include "library/interfaces/ICompositeComponent.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::MainController {

// Registry of the planet controllers, each the root of a tree of towers and ground controllers.
// As the main controller's second child it updates the planets in registration order, after the
// mediator and before the MFD controllers. The look-ups visit every tree, children before their
// parent, and answer with the last match (handle look-ups) or the nearest controller (first one
// visited on a tie).
class CTrafficControllerList : public Corvex::Interfaces::ICompositeComponent {
public:
    using ITrafficController = Corvex::Interfaces::ITrafficController;

    // Null unless the handle is a planet (type 4).
    ITrafficController* FindPlanetController(OBJHANDLE planet);
    // Null unless the handle is a surface base (type 20).
    ITrafficController* FindBaseController(OBJHANDLE base);
    ITrafficController* FindGroundController(OBJHANDLE base);
    // Controllers of every kind on the channel qualify, in range or not.
    ITrafficController* FindNearestControllerOnChannel(int channel, VESSEL* vessel);
    ITrafficController* FindNearestBaseController(VESSEL* vessel);
    ITrafficController* FindNearestGroundController(VESSEL* vessel);
    // The controller of the body the host reports the vessel nearest to, else the nearest planet.
    ITrafficController* FindPlanetControllerForVessel(VESSEL* vessel);

    // Runs one visitor over every registered tree in registration order.
    void VisitAll(Corvex::Interfaces::IControllerVisitor* visitor);
};

}  // namespace Corvex::MainController
