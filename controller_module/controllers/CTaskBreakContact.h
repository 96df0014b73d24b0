#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::Commands {
class IControllerCommand;
}
namespace Corvex::TrafficController {
class CTrafficController;
}

namespace Corvex::Tasks {

// Carries out a sign-off request once the factory's delay has passed; runs once. Holds the
// request (retained with the controller) until it is destroyed.
class CTaskBreakContact : public IControllerTask {
public:
    CTaskBreakContact(Corvex::TrafficController::CTrafficController* controller,
                      Corvex::Commands::IControllerCommand* request);
    ~CTaskBreakContact() override;

    void Execute() override;
    ITask* Clone() override;

    Corvex::Commands::IControllerCommand* GetRequest() const { return request; }

protected:
    Corvex::TrafficController::CTrafficController* TrafficController() const;

    Corvex::Commands::IControllerCommand* request;
};

}  // namespace Corvex::Tasks
