/*
 * Passes a sign-on request to the controller once, and shares the request with the other tasks of
 * its chain through the controller's register.
 */
#include "controller_module/controllers/CTaskInitialiseContact.h"

#include "controller_module/controllers/CTrafficController.h"

namespace Corvex::Tasks {

CTaskInitialiseContact::CTaskInitialiseContact(
    Corvex::TrafficController::CTrafficController* controller,
    Corvex::Commands::IControllerCommand* request)
    : IControllerTask(controller), request(request) {
    // Without a controller nothing is retained, and the destructor makes the same test, so holds
    // and releases stay paired.
    if (controller != nullptr) {
        controller->GetRequests().Retain(request);
    }
}

CTaskInitialiseContact::~CTaskInitialiseContact() {
    if (TrafficController() != nullptr) {
        TrafficController()->GetRequests().Release(request);
    }
}

Corvex::TrafficController::CTrafficController* CTaskInitialiseContact::TrafficController() const {
    return static_cast<Corvex::TrafficController::CTrafficController*>(controller);
}

void CTaskInitialiseContact::Execute() {
    if (done) {
        return;
    }
    if (TrafficController() != nullptr) {
        TrafficController()->HandleContactRequest(request);
    }
    // Set even without a controller, so the task still finishes instead of staying in the task
    // list.
    done = true;
}

ITask* CTaskInitialiseContact::Clone() {
    // Goes through the constructor so that the copy has its own hold; a plain pointer copy would
    // release a hold it never took.
    auto* copy = new CTaskInitialiseContact(TrafficController(), request);
    copy->operation = operation;
    return copy;
}

}  // namespace Corvex::Tasks
