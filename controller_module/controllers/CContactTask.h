// The two contact tasks, CTaskInitialiseContact (sign-on) and CTaskBreakContact (sign-off): each
// carries out its request once the factory's delay has passed, in one run, and they differ only in
// the controller slot that handles the request. So one template is both, `Handle` being that
// slot; each name is one instantiation (CTaskInitialiseContact.h, CTaskBreakContact.h).
//
// Ownership: the task holds its request (retained with the controller's request register) until
// it is destroyed.
#pragma once

#include "controller_module/controllers/CTrafficController.h"
#include "library/tasks/IControllerTask.h"

namespace Corvex::Tasks {

template <void (Corvex::TrafficController::CTrafficController::*Handle)(
    Corvex::Commands::IControllerCommand*)>
class CContactTask : public IControllerTask {
public:
    CContactTask(Corvex::TrafficController::CTrafficController* controller,
                 Corvex::Commands::IControllerCommand* request);
    ~CContactTask() override;

    // Hands the request to the controller's slot (without a controller it only finishes).
    void Execute() override;
    // The same controller, record and request, not done.
    ITask* Clone() override;

    Corvex::Commands::IControllerCommand* GetRequest() const { return request; }

protected:
    Corvex::TrafficController::CTrafficController* TrafficController() const {
        return static_cast<Corvex::TrafficController::CTrafficController*>(controller);
    }

    Corvex::Commands::IControllerCommand* request;
};

}  // namespace Corvex::Tasks
