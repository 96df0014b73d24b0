// The operational state of one vessel record: initial contact, in flight, landed or signed off.
// Each change creates a new state object; the record owns its current state and destroys a
// replaced one only in its next Execute, because the change is usually made from inside the old
// state's own Evaluate.
#pragma once

#include "OrbiterAPI.h"

namespace Corvex::Tasks {
class CVesselOperation;
}

namespace Corvex::TrafficController::OperationalStates {

class CTrafficControllerOperationsState {
public:
    explicit CTrafficControllerOperationsState(Corvex::Tasks::CVesselOperation* operation)
        : operation(operation) {}
    CTrafficControllerOperationsState(const CTrafficControllerOperationsState&) = delete;
    CTrafficControllerOperationsState& operator=(const CTrafficControllerOperationsState&) = delete;

    // Called by the record once per step, first thing in its Execute; evaluates the vessel of the
    // record's MFD controller. The time is not used.
    virtual void Update(double simt) = 0;
    // Hands `next` to the record's SetState.
    virtual void ChangeState(CTrafficControllerOperationsState* next);
    // The transition test; only flight status 1 counts as landed.
    virtual void Evaluate(VESSEL* vessel) = 0;
    // Declared last so the three operations above keep their slots.
    virtual ~CTrafficControllerOperationsState() = default;

    Corvex::Tasks::CVesselOperation* GetOperation() const { return operation; }

protected:
    // The common Update of every state.
    void EvaluateVessel();
    // Only flight status 1 counts as landed; every other value (further bits included) is flying.
    static bool IsLanded(VESSEL* vessel);

    Corvex::Tasks::CVesselOperation* operation;
};

}  // namespace Corvex::TrafficController::OperationalStates
