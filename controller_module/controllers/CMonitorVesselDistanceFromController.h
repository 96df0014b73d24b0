#pragma once

#include "OrbiterAPI.h"
#include "library/tasks/CTaskMonitorThreshold.h"

namespace Corvex::Interfaces {
class ITrafficController;
}

namespace Corvex::Tasks {

// Raises its owner's flag while the vessel's distance from the controlled object compares true
// with the threshold (mode 1 above, mode 2 below, strictly). Every vessel record runs one for the
// airspace limit; it is never finished.
class CMonitorVesselDistanceFromController : public CTaskMonitorThreshold {
public:
    CMonitorVesselDistanceFromController(Corvex::Interfaces::ITrafficController* controller,
                                         ITask* owner, double threshold, bool* result, int mode,
                                         VESSEL* vessel);

    bool Compare(double threshold, int mode) override;

protected:
    VESSEL* vessel;
};

}  // namespace Corvex::Tasks
