/*
 * Leaves the controller alone while it listens, then judges the COM1 channel in a single step and
 * picks the next state. The entry time is kept in the controller, so the shared instance holds no
 * timing of its own.
 */
#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"

#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/CMFDControllerOpStateComms.h"
#include "mfd_module/mfd/CMFDControllerOpStateNoComms.h"
#include "mfd_module/mfd/CMFDControllerOpStateTooFar.h"
#include "mfd_module/mfd/MFDController.h"

namespace {

constexpr double kLocateTime = 3.0;  // seconds of listening before the channel is judged

}  // namespace

CMFDControllerOpStateLocating* CMFDControllerOpStateLocating::GetInstance() {
    static CMFDControllerOpStateLocating instance;
    return &instance;
}

void CMFDControllerOpStateLocating::Step(MFDController* controller, double simt) {
    // At exactly 3.0 s it still waits: entered at 10.0, the search runs in the first step with
    // simt above 13.0.
    if (TimeInState(controller, simt) <= kLocateTime) {
        return;
    }
    Corvex::Interfaces::ITrafficController* found =
        controller->FindControllerOnChannel(controller->GetRadioChannel(1));
    if (!found) {
        ChangeState(controller, CMFDControllerOpStateNoComms::GetInstance());
    } else if (found->IsInRange(controller->GetVessel())) {
        // Set before the change, because Comms falls back to NoComms when its Step finds no
        // contact.
        controller->SetContact(found);
        ChangeState(controller, CMFDControllerOpStateComms::GetInstance());
    } else {
        ChangeState(controller, CMFDControllerOpStateTooFar::GetInstance());
    }
}

void CMFDControllerOpStateLocating::Com1ChannelChanged(MFDController* controller) {
    // Re-entering restarts the 3 s wait on the new channel.
    LoseContact(controller);
    // SetOpState stamps the entry time without comparing states, so passing the same instance is
    // enough.
    ChangeState(controller, GetInstance());
}

void CMFDControllerOpStateLocating::GetStateName(char* buffer, int size) {
    WriteName("Locating", buffer, size);
}
