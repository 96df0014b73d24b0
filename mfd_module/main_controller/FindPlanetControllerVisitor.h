#pragma once

#include "host/OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::MainController {

// Finds the planet controller of an object. The search visits every controller and keeps the last
// match.
class FindPlanetControllerVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindPlanetControllerVisitor(OBJHANDLE handle) : handle(handle) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() == Corvex::Interfaces::kKindPlanet &&
            controller->IsControllerFor(handle)) {
            found = controller;
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    OBJHANDLE handle;
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
