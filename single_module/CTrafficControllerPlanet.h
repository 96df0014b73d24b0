#pragma once

#include "single_module/CTrafficController.h"

// The traffic controller of a planet (or moon): in range of every vessel, offers nothing before
// contact, and answers no request.
class CTrafficControllerPlanet : public CTrafficController {
public:
    explicit CTrafficControllerPlanet(MainController* owner);

    bool IsInRange(VESSEL* vessel) override;
    double GetRange() override;
    bool IsPlanetControllerFor(OBJHANDLE handle) override;
    bool IsValidObject(OBJHANDLE handle) override;

protected:
    const char* Suffix() const override { return "_PLN"; }
};
