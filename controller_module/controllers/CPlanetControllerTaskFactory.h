#pragma once

#include "controller_module/controllers/CControllerTaskFactory.h"

// Planet controller: sign-on and sign-off after 5.0 s, direction and distance requests at once.
class CPlanetControllerTaskFactory : public Corvex::TrafficController::CControllerTaskFactory {
public:
    using CControllerTaskFactory::CControllerTaskFactory;

    Corvex::Tasks::ITask* CreateTask(Corvex::Commands::IControllerCommand* request) override;
    void FillCommandList(
        Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState* state,
        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;
};
