#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"

// The tower's answer to an approach request. It runs every step until it has answered: a vessel
// not signed on with the tower is refused; a signed-on vessel hears nothing while it is at 5 m or
// lower, then the two permission texts in the first step above 5 m, and the approach procedure is
// scheduled 0 to 10 s later.
class CTaskBaseApproachClearanceRequest : public Corvex::Tasks::CMainTrafficControlTask {
public:
    // (controller, request), and for Clone the copy that takes over the record: those of the base.
    using CMainTrafficControlTask::CMainTrafficControlTask;

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;

private:
    bool answered = false;
    bool granted = false;
};
