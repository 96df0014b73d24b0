#include "controller_module/controllers/CTrafficControllerOperationsState.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/interfaces/IMFDController.h"
#include "library/util/FlightStatus.h"

namespace Corvex::TrafficController::OperationalStates {

bool CTrafficControllerOperationsState::IsLanded(VESSEL* vessel) {
    return vessel != nullptr && FlightStatusLanded(vessel->GetFlightStatus());
}

// The record keeps `this` until its next Execute, so the caller (usually this state's own
// Evaluate) may still return through it, but touches no member afterwards.
void CTrafficControllerOperationsState::ChangeState(CTrafficControllerOperationsState* next) {
    if (operation != nullptr) {
        operation->SetState(next);
    } else {
        delete next;
    }
}

void CTrafficControllerOperationsState::EvaluateVessel() {
    if (operation == nullptr) {
        return;
    }
    Corvex::Interfaces::IMFDController* mfd = operation->GetMFDController();
    Evaluate(mfd != nullptr ? mfd->GetVessel() : nullptr);
}

}  // namespace Corvex::TrafficController::OperationalStates
