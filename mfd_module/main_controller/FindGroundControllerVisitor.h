#pragma once

#include "host/OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::MainController {

// Finds the ground controller of an object. The search visits every controller and keeps the last
// match.
class FindGroundControllerVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindGroundControllerVisitor(OBJHANDLE handle) : handle(handle) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() == Corvex::Interfaces::kKindGround &&
            controller->IsControllerFor(handle)) {
            found = controller;
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    OBJHANDLE handle;
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
