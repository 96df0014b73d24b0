// What the two pad procedures (CTaskBaseApproachPadOnFinalProcedure down to 500 m from the pad,
// CTaskBasePadLandingProcedure from there to touchdown) do alike. Both hold the same fields under
// the same names (the pad position read once at construction, the tower, the asking vessel's MFD
// controller, the current speed limit with its monitor and flag, the course monitor with its
// flag), so the steps on those fields are written once here; each procedure befriends its own
// instantiation. What sets the two apart (ranges, limits, reminder interval, texts) stays in them.
#pragma once

#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/interfaces/IMFDController.h"
#include "library/tasks/ITask.h"

namespace BaseProcedures {

template <class Procedure>
struct PadGuidance {
    // More than this many degrees off the bearing to the pad raises the course flag.
    static constexpr double kCourseThreshold = 10.0;

    // For the constructors of both: the pad position as given (read from the host, or copied by
    // Clone), the reminder clock started now, the tower and the asking vessel's MFD controller
    // noted.
    static void Start(Procedure& p, Corvex::TrafficController::CTrafficController* controller,
                      const Corvex::Commands::IControllerCommand* request, const EquPosition& pad) {
        p.lastReminderTime = TimeOf(controller);
        p.padLatitude = pad.latitude;
        p.padLongitude = pad.longitude;
        p.padRadius = pad.radius;
        p.baseController = controller;
        p.vesselController = SenderOf(request);
    }
    // The vessel measured: that of the asking MFD controller, or null.
    static VESSEL* Vessel(const Procedure& p) {
        return p.vesselController != nullptr ? p.vesselController->GetVessel() : nullptr;
    }
    // The pad, as the geometry helpers take positions.
    static EquPosition Pad(const Procedure& p) {
        return {p.padLatitude, p.padLongitude, p.padRadius};
    }
    // The course monitor on the bearing to the pad; it first runs later in this pass.
    static void StartCourseMonitor(Procedure& p, VESSEL* vessel) {
        p.courseMonitor = BaseProcedures::StartCourseMonitor(p.baseController, &p, kCourseThreshold,
                                                             &p.courseDeviation, vessel, Pad(p));
    }
    // `limit` becomes the speed limit, watched by a new monitor in place of the running one.
    static void StartSpeedMonitor(Procedure& p, VESSEL* vessel, double limit) {
        p.speedLimit = limit;
        p.speedMonitor = RestartSpeedMonitor(p.baseController, &p, p.speedMonitor, p.speedLimit,
                                             &p.overspeed, vessel);
    }
    // The heading from the vessel to the pad.
    static void IssueHeading(Procedure& p, VESSEL* vessel) {
        BroadcastHeadingTo(p.baseController, p.vesselController, vessel, Pad(p));
    }
    // A new procedure for the same tower, record and request, with the pad position copied and
    // everything else as after construction.
    static Corvex::Tasks::ITask* Clone(Procedure& p) {
        return new Procedure(p.GetTrafficController(), p.GetRequest(), p.GetVesselOperation(),
                             Pad(p));
    }
};

}  // namespace BaseProcedures
