/*
 * Sorts a newly signed-on vessel into landed or in flight.
 */
#include "controller_module/controllers/CTCOpStateInitialContact.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateLanded.h"

namespace Corvex::TrafficController::OperationalStates {

void CTCOpStateInitialContact::Update(double) {
    EvaluateVessel();
}

void CTCOpStateInitialContact::Evaluate(VESSEL* vessel) {
    if (IsLanded(vessel)) {
        ChangeState(new CTCOpStateLanded(operation));
    } else {
        // Both branches change the state, so a single evaluation always ends this one; any status
        // other than landed counts as flying.
        ChangeState(new CTCOpStateInFlight(operation));
    }
}

}  // namespace Corvex::TrafficController::OperationalStates
