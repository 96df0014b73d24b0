/*
 * Measures the vessel's distance from the controlled object afresh on each comparison, and
 * compares false while controller or vessel is null.
 */
#include "controller_module/controllers/CMonitorVesselDistanceFromController.h"

#include "controller_module/controllers/ThresholdCompare.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::Tasks {

CMonitorVesselDistanceFromController::CMonitorVesselDistanceFromController(
    Corvex::Interfaces::ITrafficController* controller, ITask* owner, double threshold,
    bool* result, int mode, VESSEL* vessel)
    : CTaskMonitorThreshold(controller, owner, threshold, result, mode), vessel(vessel) {}

bool CMonitorVesselDistanceFromController::Compare(double threshold, int mode) {
    // The constructor takes only an ITrafficController, which is what makes this downcast valid.
    auto* traffic = static_cast<Corvex::Interfaces::ITrafficController*>(controller);
    if (traffic == nullptr || vessel == nullptr) {
        return false;
    }
    // A CTrafficController that has no object reports -1.0, which is not above a limit of zero or
    // more.
    return CompareThreshold(traffic->GetDistance(vessel), threshold, mode);
}

}  // namespace Corvex::Tasks
