#pragma once

#include "single_module/CTrafficController.h"

// The ground controller of a surface base: in range up to 20 km, offers nothing before contact,
// and answers no request.
class CTrafficControllerGround : public CTrafficController {
public:
    static constexpr double kRange = 20000.0;

    explicit CTrafficControllerGround(MainController* owner);

    double GetRange() override { return kRange; }
    bool IsGroundControllerFor(OBJHANDLE handle) override;
    bool IsValidObject(OBJHANDLE handle) override;

protected:
    const char* Suffix() const override { return "_GND"; }
};
