#pragma once

#include "host/OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/ControllerDistance.h"

namespace Corvex::MainController {

// Finds the planet controller nearest to a vessel, in range or not; a tie keeps the one visited
// first.
class FindNearestPlanetControllerVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindNearestPlanetControllerVisitor(VESSEL* vessel) : vessel(vessel) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() != Corvex::Interfaces::kKindPlanet) {
            return;
        }
        KeepIfNearer(controller, vessel, bestDistance, found);
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    VESSEL* vessel;
    double bestDistance = -1.0;  // -1 until something is found
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
