#include "mfd_module/mfd/CMFDControllerOpStateComms.h"

#include "library/commands/CmdInitialiseContact.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"
#include "mfd_module/mfd/CMFDControllerOpStateNoComms.h"
#include "mfd_module/mfd/CMFDControllerOpStateTooFar.h"
#include "mfd_module/mfd/MFDController.h"

CMFDControllerOpStateComms* CMFDControllerOpStateComms::GetInstance() {
    static CMFDControllerOpStateComms instance;
    return &instance;
}

void CMFDControllerOpStateComms::Step(MFDController* controller, double) {
    Corvex::Interfaces::ITrafficController* contact = controller->GetContact();
    if (!contact) {
        ChangeState(controller, CMFDControllerOpStateNoComms::GetInstance());
        return;
    }
    if (!contact->IsInRange(controller->GetVessel())) {
        // The contact's offered commands stay listed until COM1 changes.
        controller->SetContact(nullptr);
        ChangeState(controller, CMFDControllerOpStateTooFar::GetInstance());
        return;
    }
    if (controller->GetCommandList().empty()) {
        // Until the contact sends its own list, the only thing to offer is to call it. The prompt
        // is the MFD controller's and dies once a list replaces it.
        auto* prompt = new Corvex::Commands::CmdInitialiseContact();
        prompt->sender = contact;
        controller->AddOwnedCommand(prompt);
    }
}

void CMFDControllerOpStateComms::Com1ChannelChanged(MFDController* controller) {
    LoseContact(controller);
    ChangeState(controller, CMFDControllerOpStateLocating::GetInstance());
}

void CMFDControllerOpStateComms::GetStateName(char* buffer, int size) {
    WriteName("Communicating", buffer, size);
}
