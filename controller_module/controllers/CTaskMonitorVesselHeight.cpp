/*
 * Supplies the altitude test for a threshold monitor: the base class keeps the threshold, mode and
 * result flag, and Compare reads the vessel afresh on each call.
 */
#include "controller_module/controllers/CTaskMonitorVesselHeight.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/ThresholdCompare.h"

CTaskMonitorVesselHeight::CTaskMonitorVesselHeight(Corvex::Interfaces::IController* controller,
                                                   Corvex::Tasks::ITask* owner, double threshold,
                                                   bool* result, int mode, VESSEL* vessel)
    : CTaskMonitorThreshold(controller, owner, threshold, result, mode), vessel(vessel) {}

bool CTaskMonitorVesselHeight::Compare(double threshold, int mode) {
    // The null test must come first, since it short-circuits the altitude read; without a vessel
    // both modes give false.
    return vessel != nullptr &&
           Corvex::Tasks::CompareThreshold(vessel->GetAltitude(), threshold, mode);
}
