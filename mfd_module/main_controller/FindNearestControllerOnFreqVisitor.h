#pragma once

#include "host/OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/ControllerDistance.h"

namespace Corvex::MainController {

// Finds the controller of any kind on a channel nearest to a vessel, in range or not; a tie keeps
// the one visited first.
class FindNearestControllerOnFreqVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    FindNearestControllerOnFreqVisitor(int channel, VESSEL* vessel)
        : channel(channel), vessel(vessel) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetChannel() != channel) {
            return;
        }
        KeepIfNearer(controller, vessel, bestDistance, found);
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    int channel;
    VESSEL* vessel;
    double bestDistance = -1.0;  // -1 until something is found
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
