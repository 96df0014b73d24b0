// The sign-on and sign-off handling every kind of traffic controller shares: the kinds' contact
// and sign-off slots call HandleContact and HandleSignOff (CTrafficController.h). A contact
// request enters the vessel into the controller's register (a record in its task list) or greets
// it back; a sign-off request moves its record to the signed-off state. Records are never removed.
#include "controller_module/controllers/CTCOpStateInitialContact.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IMFDController.h"

namespace Corvex::TrafficController {

using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::CVesselOperation;

namespace {

constexpr const char* kCannotHandle = "%FM% - I cannot handle your request.";
constexpr const char* kWelcomeBack = "%FM% - Welcome back %TO%.";
constexpr const char* kRoger = "%FM% - Roger %TO%.";
constexpr const char* kSigningOff = "%FM% - %TO% Roger. Signing Off.";
constexpr const char* kNotUnderControl = "%FM% - %TO% not under my control.";

// The display controller that sent a contact or sign-off request. Any other sender (or none) hears
// that the request cannot be handled, addressed to it with no recipient in the text, and null
// comes back.
Corvex::Interfaces::IMFDController* RequestingDisplay(CTrafficController* controller,
                                                      IControllerCommand* request) {
    Corvex::Interfaces::IController* caller = request != nullptr ? request->sender : nullptr;
    auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(caller);
    if (mfd == nullptr) {
        auto* message = new Corvex::Commands::IMessageCommand(kCannotHandle);
        message->sender = controller;
        controller->Transmit(caller, message);
    }
    return mfd;
}

}  // namespace

void CTrafficController::HandleContact(IControllerCommand* request) {
    Corvex::Interfaces::IMFDController* mfd = RequestingDisplay(this, request);
    if (mfd == nullptr) {
        return;
    }
    if (CVesselOperation* record = FindVesselOperation(mfd->GetVessel())) {
        SendMessage(mfd, kWelcomeBack);
        record->SetState(new OperationalStates::CTCOpStateInitialContact(record));
        return;
    }
    auto* record = new CVesselOperation(this, mfd);
    AddTask(record);
    record->SetState(new OperationalStates::CTCOpStateInitialContact(record));
    SendMessage(mfd, kRoger);
}

void CTrafficController::HandleSignOff(IControllerCommand* request) {
    Corvex::Interfaces::IMFDController* mfd = RequestingDisplay(this, request);
    if (mfd == nullptr) {
        return;
    }
    if (CVesselOperation* record = FindVesselOperationOf(mfd)) {
        SendMessage(mfd, kSigningOff);
        record->SetState(new OperationalStates::CTCOpStateSignedOff(record));
        return;
    }
    SendMessage(mfd, kNotUnderControl);
}

}  // namespace Corvex::TrafficController
