#pragma once

#include "controller_module/controllers/CControllerTaskFactory.h"

// Ground controller: sign-on and sign-off after oapiRand() x 5 s, nothing else.
class CGroundControllerTaskFactory : public Corvex::TrafficController::CControllerTaskFactory {
public:
    using CControllerTaskFactory::CControllerTaskFactory;

    Corvex::Tasks::ITask* CreateTask(Corvex::Commands::IControllerCommand* request) override;
    void FillCommandList(
        Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState* state,
        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;
};
