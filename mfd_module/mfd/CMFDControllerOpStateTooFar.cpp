/*
 * Waits without rechecking the range: Step stays the inherited no-op, so a vessel that comes back
 * into range remains in this state until COM1 changes and Locating searches again.
 */
#include "mfd_module/mfd/CMFDControllerOpStateTooFar.h"

#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"
#include "mfd_module/mfd/MFDController.h"

CMFDControllerOpStateTooFar* CMFDControllerOpStateTooFar::GetInstance() {
    static CMFDControllerOpStateTooFar instance;
    return &instance;
}

void CMFDControllerOpStateTooFar::Com1ChannelChanged(MFDController* controller) {
    LoseContact(controller);
    ChangeState(controller, CMFDControllerOpStateLocating::GetInstance());
}

void CMFDControllerOpStateTooFar::GetStateName(char* buffer, int size) {
    WriteName("Locating", buffer, size);
}
