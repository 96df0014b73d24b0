/*
 * Watches a vessel on the ground for lift-off, the mirror image of the in-flight state.
 */
#include "controller_module/controllers/CTCOpStateLanded.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"

namespace Corvex::TrafficController::OperationalStates {

void CTCOpStateLanded::Update(double) {
    EvaluateVessel();
}

void CTCOpStateLanded::Evaluate(VESSEL* vessel) {
    if (!IsLanded(vessel)) {
        // Any status that is not landed counts as lift-off.
        ChangeState(new CTCOpStateInFlight(operation));
    }
}

}  // namespace Corvex::TrafficController::OperationalStates
