#pragma once

#include "OrbiterAPI.h"
#include "library/tasks/CTaskMonitorThreshold.h"

// Raises its owner's flag while the vessel's airspeed (m/s) compares true with the threshold
// (mode 1 above, mode 2 below, strictly). The owner ends it with Finish().
class CTaskMonitorVesselSpeed : public Corvex::Tasks::CTaskMonitorThreshold {
public:
    CTaskMonitorVesselSpeed(Corvex::Interfaces::IController* controller,
                            Corvex::Tasks::ITask* owner, double threshold, bool* result, int mode,
                            VESSEL* vessel);

    bool Compare(double threshold, int mode) override;

protected:
    VESSEL* vessel;
};
