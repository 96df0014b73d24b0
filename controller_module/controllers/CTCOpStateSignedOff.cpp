/*
 * Keeps a signed-off record as it is: the evaluation is deliberately empty, so updates change
 * nothing.
 */
#include "controller_module/controllers/CTCOpStateSignedOff.h"

namespace Corvex::TrafficController::OperationalStates {

void CTCOpStateSignedOff::Update(double) {
    EvaluateVessel();
}

void CTCOpStateSignedOff::Evaluate(VESSEL*) {}

}  // namespace Corvex::TrafficController::OperationalStates
