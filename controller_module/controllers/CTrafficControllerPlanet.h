#pragma once

#include "controller_module/controllers/CTrafficController.h"

// The planet controller: serves a planet (object type 4), always in range, polls its radio every
// 0.5 s, answers direction and distance requests besides sign-on and sign-off.
class CTrafficControllerPlanet : public Corvex::TrafficController::CTrafficController {
public:
    explicit CTrafficControllerPlanet(Corvex::Interfaces::IMainController* main);

    void BuildName(char* buffer) override;
    bool IsInRange(VESSEL* vessel) override;
    double GetRange() override;
    void HandleContactRequest(Corvex::Commands::IControllerCommand* request) override;
    void HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) override;
    bool IsValidObject(OBJHANDLE object) override;
    void CreateStandardTasks() override;
    virtual bool IsObject(OBJHANDLE object);  // slot 24
};
