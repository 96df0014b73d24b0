/*
 * Passes a sign-off request to the controller once, holding the request in the controller's
 * register from construction to destruction.
 */
#include "controller_module/controllers/CTaskBreakContact.h"

#include "controller_module/controllers/CTrafficController.h"

namespace Corvex::Tasks {

CTaskBreakContact::CTaskBreakContact(Corvex::TrafficController::CTrafficController* controller,
                                     Corvex::Commands::IControllerCommand* request)
    : IControllerTask(controller), request(request) {
    if (controller != nullptr) {
        controller->GetRequests().Retain(request);
    }
}

CTaskBreakContact::~CTaskBreakContact() {
    // The register belongs to the controller, so the controller must outlive this task.
    if (TrafficController() != nullptr) {
        TrafficController()->GetRequests().Release(request);
    }
}

Corvex::TrafficController::CTrafficController* CTaskBreakContact::TrafficController() const {
    return static_cast<Corvex::TrafficController::CTrafficController*>(controller);
}

void CTaskBreakContact::Execute() {
    if (done) {
        return;
    }
    if (TrafficController() != nullptr) {
        // This task still holds the request here, so it stays alive throughout the call.
        TrafficController()->HandleSignOffRequest(request);
    }
    done = true;
}

ITask* CTaskBreakContact::Clone() {
    // The constructor retains the request again, so copy and original each release their own hold.
    // The record is not a constructor argument and is copied by hand.
    auto* copy = new CTaskBreakContact(TrafficController(), request);
    copy->operation = operation;
    return copy;
}

}  // namespace Corvex::Tasks
