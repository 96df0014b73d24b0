/*
 * Supplies the do-nothing defaults and shared helpers of the MFD controller's states, so a state
 * overrides just the events it reacts to. The helpers take the controller as an argument and keep
 * nothing themselves; a change of state goes through the controller's SetOpState.
 */
#include "mfd_module/mfd/CMFDControllerOperationsState.h"

#include <cstdio>

#include "library/commands/CmdList.h"
#include "mfd_module/mfd/MFDController.h"

void CMFDControllerOperationsState::Step(MFDController*, double) {}

void CMFDControllerOperationsState::PowerOn(MFDController*) {}

void CMFDControllerOperationsState::Com1ChannelChanged(MFDController*) {}

void CMFDControllerOperationsState::Reserved() {}

bool CMFDControllerOperationsState::HandleKey(int) {
    return false;
}

void CMFDControllerOperationsState::GetStateName(char*, int) {}

void CMFDControllerOperationsState::ChangeState(MFDController* controller,
                                                CMFDControllerOperationsState* next) {
    if (controller) {
        controller->SetOpState(next);
    }
}

// Unlike ChangeState, this needs a non-null controller.
double CMFDControllerOperationsState::TimeInState(const MFDController* controller, double simt) {
    return simt - controller->GetStateEnteredTime();
}

void CMFDControllerOperationsState::WriteName(const char* text, char* buffer, int size) {
    // snprintf cuts a long name to fit and still terminates it: "Booting" in a buffer of 4 becomes
    // "Boo".
    if (buffer && size > 0) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    }
}

void CMFDControllerOperationsState::LoseContact(MFDController* controller) {
    controller->SetContact(nullptr);
    // The empty list only carries the clearing; nothing refers to it once its (no) entries are
    // copied, so it dies right here.
    auto* empty = new Corvex::Commands::CmdList();
    controller->SetCommandList(empty);
    delete empty;
}
