/*
 * Feeds a vessel's current airspeed into the threshold monitor it derives from, which is handed
 * the flag, threshold and mode at construction.
 */
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/ThresholdCompare.h"

CTaskMonitorVesselSpeed::CTaskMonitorVesselSpeed(Corvex::Interfaces::IController* controller,
                                                 Corvex::Tasks::ITask* owner, double threshold,
                                                 bool* result, int mode, VESSEL* vessel)
    : CTaskMonitorThreshold(controller, owner, threshold, result, mode), vessel(vessel) {}

bool CTaskMonitorVesselSpeed::Compare(double threshold, int mode) {
    // Airspeed is relative to the surrounding air, so it can differ from ground speed. A null
    // vessel yields false even in mode 2, not a speed of 0.
    return vessel != nullptr &&
           Corvex::Tasks::CompareThreshold(vessel->GetAirspeed(), threshold, mode);
}
