#pragma once

#include "controller_module/controllers/CControllerTaskFactory.h"

// Base tower: sign-on and sign-off after oapiRand() x 10 s, approach and departure requests at
// once.
class CBaseControllerTaskFactory : public Corvex::TrafficController::CControllerTaskFactory {
public:
    using CControllerTaskFactory::CControllerTaskFactory;

    Corvex::Tasks::ITask* CreateTask(Corvex::Commands::IControllerCommand* request) override;
    void FillCommandList(
        Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState* state,
        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;
};
