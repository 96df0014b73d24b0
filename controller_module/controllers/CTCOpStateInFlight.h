#pragma once

#include "controller_module/controllers/CTrafficControllerOperationsState.h"

namespace Corvex::TrafficController::OperationalStates {

// The vessel is flying (any flight status other than 1); touchdown moves it to landed.
class CTCOpStateInFlight : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void Update(double simt) override;
    void Evaluate(VESSEL* vessel) override;
};

}  // namespace Corvex::TrafficController::OperationalStates
