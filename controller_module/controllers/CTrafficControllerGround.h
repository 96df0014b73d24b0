#pragma once

#include "controller_module/controllers/CTrafficController.h"

// The ground controller of a surface base (object type 20): range 10000 m, polls its radio every
// 1.0 s, serves only sign-on and sign-off.
class CTrafficControllerGround : public Corvex::TrafficController::CTrafficController {
public:
    explicit CTrafficControllerGround(Corvex::Interfaces::IMainController* main);

    void BuildName(char* buffer) override;
    bool IsInRange(VESSEL* vessel) override;
    double GetRange() override;
    void HandleContactRequest(Corvex::Commands::IControllerCommand* request) override;
    void HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) override;
    bool IsValidObject(OBJHANDLE object) override;
    void CreateStandardTasks() override;
    virtual bool IsObject(OBJHANDLE object);  // slot 24
};
