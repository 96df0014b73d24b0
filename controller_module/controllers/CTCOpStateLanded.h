#pragma once

#include "controller_module/controllers/CTrafficControllerOperationsState.h"

namespace Corvex::TrafficController::OperationalStates {

// The vessel rests on the ground (flight status 1); lift-off moves it to in flight.
class CTCOpStateLanded : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void Update(double simt) override;
    void Evaluate(VESSEL* vessel) override;
};

}  // namespace Corvex::TrafficController::OperationalStates
