#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"

#include <cmath>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/ThresholdCompare.h"
#include "library/util/Geometry.h"

namespace {

// Computed once when the module loads.
const double kDegreesPerRadian = 180.0 / 3.14159265358979;

}  // namespace

CTaskMonitorVesselCourseToEquPos::CTaskMonitorVesselCourseToEquPos(
    Corvex::Interfaces::IController* controller, Corvex::Tasks::ITask* owner, double threshold,
    bool* result, int mode, VESSEL* vessel, double latitude, double longitude, double radius)
    : CTaskMonitorThreshold(controller, owner, threshold, result, mode),
      vessel(vessel),
      target{latitude, longitude, radius} {}

double CTaskMonitorVesselCourseToEquPos::Deviation(double bearing, double heading) {
    // Folded into 0..180: the pilot is off by the smaller of the two ways round (a heading of
    // 001 toward a bearing of 359 is 2 degrees off, not 358).
    double deviation = std::fmod(std::fabs((bearing - heading) * kDegreesPerRadian), 360.0);
    if (deviation > 180.0) {
        deviation = 360.0 - deviation;
    }
    return deviation;
}

bool CTaskMonitorVesselCourseToEquPos::Compare(double threshold, int mode) {
    if (vessel == nullptr) {
        return false;
    }
    double longitude = 0.0;
    double latitude = 0.0;
    double radius = 0.0;
    vessel->GetEquPos(longitude, latitude, radius);
    const double bearing =
        ::GetHeading(latitude, longitude, radius, target.latitude, target.longitude, target.radius);
    double heading = 0.0;
    if (!oapiGetHeading(vessel->GetHandle(), &heading)) {
        return false;
    }
    return Corvex::Tasks::CompareThreshold(Deviation(bearing, heading), threshold, mode);
}
