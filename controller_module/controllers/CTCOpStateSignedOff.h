#pragma once

#include "controller_module/controllers/CTrafficControllerOperationsState.h"

namespace Corvex::TrafficController::OperationalStates {

// Left only by a new contact request; no flight status changes it.
class CTCOpStateSignedOff : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void Update(double simt) override;
    void Evaluate(VESSEL* vessel) override;
};

}  // namespace Corvex::TrafficController::OperationalStates
