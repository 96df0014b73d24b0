#pragma once

#include "controller_module/controllers/CTrafficControllerOperationsState.h"

namespace Corvex::TrafficController::OperationalStates {

// Lasts until the record's next Execute: the first Evaluate moves to landed or in flight.
class CTCOpStateInitialContact : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void Update(double simt) override;
    void Evaluate(VESSEL* vessel) override;
};

}  // namespace Corvex::TrafficController::OperationalStates
