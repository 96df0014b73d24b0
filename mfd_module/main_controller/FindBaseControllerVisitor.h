#pragma once

#include "host/OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::MainController {

// Finds the tower of an object. The search visits every controller and keeps the last match.
class FindBaseControllerVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindBaseControllerVisitor(OBJHANDLE handle) : handle(handle) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() == Corvex::Interfaces::kKindBase &&
            controller->IsControllerFor(handle)) {
            found = controller;
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    OBJHANDLE handle;
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
