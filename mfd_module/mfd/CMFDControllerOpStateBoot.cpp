#include "mfd_module/mfd/CMFDControllerOpStateBoot.h"

#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"
#include "mfd_module/mfd/MFDController.h"

namespace {

constexpr double kTuneAfter = 2.0;  // seconds in Boot before the radio stack is tuned
constexpr double kBootTime = 5.0;   // seconds in Boot before locating starts

}  // namespace

CMFDControllerOpStateBoot* CMFDControllerOpStateBoot::GetInstance() {
    static CMFDControllerOpStateBoot instance;
    return &instance;
}

void CMFDControllerOpStateBoot::Step(MFDController* controller, double simt) {
    using Corvex::Interfaces::ITrafficController;
    // The three checks are independent and run in this order within one step, so the move to
    // Locating at 5 s does not depend on the tuning having found anybody.
    if (!controller->GetContact()) {
        tuned = false;
    }
    const double inState = TimeInState(controller, simt);
    if (inState > kTuneAfter && !tuned) {
        // The COM1 change this causes reaches Boot's empty Com1ChannelChanged in the same step, so
        // Locating starts from the tuned channel.
        if (ITrafficController* candidate = controller->FindStartupController()) {
            controller->SetContact(candidate);
            controller->SetRadioChannel(1, candidate->GetChannel());
        }
        Corvex::Interfaces::IMainController* main = controller->GetMainController();
        if (ITrafficController* planet =
                main ? main->FindPlanetControllerForVessel(controller->GetVessel()) : nullptr) {
            controller->SetRadioChannel(2, planet->GetChannel());
        }
        tuned = true;
    }
    if (inState > kBootTime) {
        ChangeState(controller, CMFDControllerOpStateLocating::GetInstance());
    }
}

void CMFDControllerOpStateBoot::GetStateName(char* buffer, int size) {
    WriteName("Booting", buffer, size);
}
