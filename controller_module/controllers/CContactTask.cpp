/*
 * Carries a contact request to its controller once and holds that request for the task's whole
 * life. The slot is a template argument, so Execute picks no handler at run time. The member
 * bodies are compiled here, not in the header, so other sources link against the explicit
 * instantiations at the end.
 */
#include "controller_module/controllers/CContactTask.h"

#include "controller_module/controllers/CTaskBreakContact.h"
#include "controller_module/controllers/CTaskInitialiseContact.h"

namespace Corvex::Tasks {

template <void (Corvex::TrafficController::CTrafficController::*Handle)(
    Corvex::Commands::IControllerCommand*)>
CContactTask<Handle>::CContactTask(Corvex::TrafficController::CTrafficController* controller,
                                   Corvex::Commands::IControllerCommand* request)
    : IControllerTask(controller), request(request) {
    if (controller != nullptr) {
        controller->GetRequests().Retain(request);
    }
}

template <void (Corvex::TrafficController::CTrafficController::*Handle)(
    Corvex::Commands::IControllerCommand*)>
CContactTask<Handle>::~CContactTask() {
    if (TrafficController() != nullptr) {
        TrafficController()->GetRequests().Release(request);
    }
}

template <void (Corvex::TrafficController::CTrafficController::*Handle)(
    Corvex::Commands::IControllerCommand*)>
void CContactTask<Handle>::Execute() {
    if (done) {
        return;
    }
    if (TrafficController() != nullptr) {
        (TrafficController()->*Handle)(request);
    }
    // Set only after the slot has returned; a later Execute stops at the first test, so the
    // request isn't handled twice.
    done = true;
}

template <void (Corvex::TrafficController::CTrafficController::*Handle)(
    Corvex::Commands::IControllerCommand*)>
ITask* CContactTask<Handle>::Clone() {
    // The constructor retains the request again for the copy, so each task's destructor releases
    // its own hold. It takes no record, hence the separate assignment.
    auto* copy = new CContactTask(TrafficController(), request);
    copy->operation = operation;
    return copy;
}

// The only two instantiations: their code lives here.
template class CContactTask<&Corvex::TrafficController::CTrafficController::HandleContactRequest>;
template class CContactTask<&Corvex::TrafficController::CTrafficController::HandleSignOffRequest>;

}  // namespace Corvex::Tasks
