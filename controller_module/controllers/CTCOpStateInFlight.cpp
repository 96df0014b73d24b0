/*
 * Watches a flying vessel for touchdown; every update re-reads the flight status, so a bounce can
 * switch the record back and forth.
 */
#include "controller_module/controllers/CTCOpStateInFlight.h"

#include "controller_module/controllers/CTCOpStateLanded.h"

namespace Corvex::TrafficController::OperationalStates {

void CTCOpStateInFlight::Update(double) {
    EvaluateVessel();
}

void CTCOpStateInFlight::Evaluate(VESSEL* vessel) {
    if (IsLanded(vessel)) {
        // The new state takes over the same record.
        ChangeState(new CTCOpStateLanded(operation));
    }
}

}  // namespace Corvex::TrafficController::OperationalStates
