/*
 * Sits idle through the inherited empty Step until MFDController::Update notices a different COM1
 * channel, then drops the contact and the offered commands and starts a new search in Locating.
 */
#include "mfd_module/mfd/CMFDControllerOpStateNoComms.h"

#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"
#include "mfd_module/mfd/MFDController.h"

CMFDControllerOpStateNoComms* CMFDControllerOpStateNoComms::GetInstance() {
    static CMFDControllerOpStateNoComms instance;
    return &instance;
}

void CMFDControllerOpStateNoComms::Com1ChannelChanged(MFDController* controller) {
    LoseContact(controller);
    ChangeState(controller, CMFDControllerOpStateLocating::GetInstance());
}

void CMFDControllerOpStateNoComms::GetStateName(char* buffer, int size) {
    WriteName("No Communications", buffer, size);
}
