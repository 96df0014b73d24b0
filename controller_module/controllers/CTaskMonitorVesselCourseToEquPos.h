#pragma once

#include "OrbiterAPI.h"
#include "library/tasks/CTaskMonitorThreshold.h"

// Raises its owner's flag while the vessel's course deviation (degrees) from the great-circle
// bearing to `target` compares true with the threshold (mode 1 above, mode 2 below, strictly).
// The deviation is folded into 0..180 degrees, so a heading of 1 against a bearing of 359 is
// 2 degrees off. A heading the host cannot supply compares false. The owner ends it with Finish().
class CTaskMonitorVesselCourseToEquPos : public Corvex::Tasks::CTaskMonitorThreshold {
public:
    struct EquPosition {
        double latitude;   // rad
        double longitude;  // rad
        double radius;     // m
    };

    CTaskMonitorVesselCourseToEquPos(Corvex::Interfaces::IController* controller,
                                     Corvex::Tasks::ITask* owner, double threshold, bool* result,
                                     int mode, VESSEL* vessel, double latitude, double longitude,
                                     double radius);

    bool Compare(double threshold, int mode) override;

    // The deviation in degrees between a bearing and a heading (both radians), folded into 0..180.
    static double Deviation(double bearing, double heading);

protected:
    VESSEL* vessel;
    EquPosition target;
};
