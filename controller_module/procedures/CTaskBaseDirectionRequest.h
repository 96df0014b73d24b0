#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"

// The planet controller's answer to a direction request, in one step: the initial great-circle
// bearing from the vessel to the selected base in whole degrees. A vessel not signed on is
// refused; a request without a base is not answered.
class CTaskBaseDirectionRequest : public Corvex::Tasks::CMainTrafficControlTask {
public:
    // (controller, request), and for Clone the copy that takes over the record: those of the base.
    using CMainTrafficControlTask::CMainTrafficControlTask;

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;
};
