/*
 * Talks a vessel down onto its assigned pad, one pass of Execute at a time. A pass measures the
 * ground distance, picks the phase and its speed limit from it, and then, when the reminder clock
 * allows, sends one round of reminders. Course, speed and ground monitors run as separate tasks
 * and report back through flags in this object, which the next pass reads. Touchdown is accepted
 * after the touchdown instruction has gone out; it ends the task, finishes the monitors and has
 * the pilot's command list rebuilt. The steps shared with the final approach come from
 * PadGuidance.
 */
#include "controller_module/procedures/CTaskBasePadLandingProcedure.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"
#include "controller_module/controllers/CTaskMonitorVesselHeight.h"
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/ITrafficCommand.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "library/util/FlightStatus.h"
#include "library/util/Geometry.h"

using Corvex::TrafficController::CTrafficController;

namespace {

// The ranges are nested, 40 m around 10 m, and Execute relies on that: a vessel at 8 m passes the
// slow test first and then the over-pad test.
constexpr double kSlowRange = 40.0;     // m over the ground: 10 m/s, no heading reminders
constexpr double kOverPadRange = 10.0;  // m over the ground: over the pad
constexpr double kApproachSpeedLimit = 50.0;
constexpr double kSlowSpeedLimit = 10.0;
constexpr double kOverPadSpeedLimit = 5.0;
// Height alone does not prove a landing, since a vessel may hover at 3 m, so the flight status is
// checked as well.
constexpr double kGroundHeight = 5.0;       // m: below this a landed status is a touchdown
constexpr double kReminderInterval = 30.0;  // s

}  // namespace

// Looks up the record and reads the pad position from the request, then delegates, so that this
// path and Clone share one constructor.
CTaskBasePadLandingProcedure::CTaskBasePadLandingProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CTaskBasePadLandingProcedure(controller, request, RecordOf(controller, request),
                                   BaseProcedures::AssignedPadPosition(controller, request)) {}

CTaskBasePadLandingProcedure::CTaskBasePadLandingProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation, const BaseProcedures::EquPosition& pad)
    : CMainTrafficControlTask(controller, request, operation) {
    // Runs in the body because it overwrites fields whose default values are set just before it,
    // among them the controller pointers and the pad position.
    Guidance::Start(*this, controller, request, pad);
}

void CTaskBasePadLandingProcedure::Execute() {
    if (done) {
        return;
    }
    VESSEL* vessel = Guidance::Vessel(*this);
    Corvex::Tasks::CVesselOperation* record = GetVesselOperation();
    if (record == nullptr || baseController == nullptr || vessel == nullptr) {
        return;
    }
    // A null pointer marks the first working pass. The list is rebuilt here so that the pad's NAV
    // channel from AppendCommands can be offered from the start of the procedure.
    if (courseMonitor == nullptr) {
        Guidance::StartCourseMonitor(*this, vessel);
        record->RebuildCommandList();
    }
    if (speedMonitor == nullptr) {
        Guidance::StartSpeedMonitor(*this, vessel, kApproachSpeedLimit);
    }
    const BaseProcedures::EquPosition here = BaseProcedures::VesselPosition(vessel);
    // The pad's radius is given for both points, which takes altitude out of the result: 400 m
    // straight above the pad still gives a distance of 0.
    const double d = GetSurfaceDistance(padLatitude, padLongitude, padRadius, here.latitude,
                                        here.longitude, padRadius);
    if (!overPad) {
        if (d < kSlowRange) {
            courseRemindersOn = false;
            // A monitor with the same limit would write the same flag, so it is kept.
            if (speedLimit != kSlowSpeedLimit) {
                // Comparing doubles exactly works here because speedLimit is set from the same
                // constants it is compared with.
                Guidance::StartSpeedMonitor(*this, vessel, kSlowSpeedLimit);
            }
        } else {
            courseRemindersOn = true;
        }
        if (d < kOverPadRange) {
            courseRemindersOn = false;
            char text[Corvex::Commands::kMessageSize];
            std::snprintf(text, sizeof text, "%s Please hold position.", "%TO%");
            BaseProcedures::Broadcast(baseController, vesselController, text);
            // Closes the block above, so the hold text is sent once per arrival over the pad and
            // not in each pass.
            overPad = true;
            Guidance::StartSpeedMonitor(*this, vessel, kOverPadSpeedLimit);
        }
    }
    // The clock starts at construction, so the first reminders come more than 30 s later.
    // Everything in this block, the start of the ground monitor included, keeps that rhythm.
    if (BaseProcedures::ReminderDue(baseController, &lastReminderTime, kReminderInterval)) {
        if (courseDeviation && courseRemindersOn) {
            Guidance::IssueHeading(*this, vessel);
        }
        // Checked before the speed and touchdown texts, so a vessel found 12 m away is not told to
        // touch down in this same pass.
        if (overPad && d > kOverPadRange) {
            // Drifted off the pad: back to approaching until it is within 10 m again.
            overPad = false;
            courseRemindersOn = true;
        }
        // The text names the limit now in force, for example 10 m/s at a distance of 25 m. Over
        // the pad the touchdown instruction takes its place.
        if (overspeed && !overPad) {
            BaseProcedures::BroadcastReduceSpeed(baseController, vesselController, speedLimit);
        } else if (overPad) {
            char text[Corvex::Commands::kMessageSize];
            std::snprintf(text, sizeof text, "%s Please initiate touchdown procedures", "%TO%");
            BaseProcedures::Broadcast(baseController, vesselController, text);
            // Touchdown counts only after this instruction: the ground monitor starts here.
            BaseProcedures::FinishMonitor(groundMonitor);
            // The new monitor takes over the nearGround flag from the one just finished, so the
            // two do not watch the height side by side.
            groundMonitor =
                new CTaskMonitorVesselHeight(baseController, this, kGroundHeight, &nearGround,
                                             Corvex::Tasks::kMonitorBelow, vessel);
            baseController->AddTask(groundMonitor);
        }
    }
    if (nearGround && overPad && FlightStatusLanded(vessel->GetFlightStatus()) &&
        !touchdownReported) {
        char text[Corvex::Commands::kMessageSize];
        std::snprintf(text, sizeof text, "%s Touchdown. Please initiate engine shutdown.", "%TO%");
        BaseProcedures::Broadcast(baseController, vesselController, text);
        // Must be set before the list is rebuilt: AppendCommands leaves out the ground
        // controller's channel while this is false.
        touchdownReported = true;
        std::snprintf(text, sizeof text, "%s Contact ground for further assitance.", "%TO%");
        BaseProcedures::Broadcast(baseController, vesselController, text);
        done = true;
        // The vessel is now offered the ground controller's COM channel; this task is still the
        // record's main task while the list is rebuilt.
        record->RebuildCommandList();
    }
    if (done) {
        // The monitors hold addresses of flags in this object, so they must not go on running once
        // the task is over.
        FinishMonitors();
    }
}

// The pointers keep their values afterwards. That does no harm in Execute, which returns at once
// when done is set.
void CTaskBasePadLandingProcedure::FinishMonitors() {
    BaseProcedures::FinishMonitor(courseMonitor);
    BaseProcedures::FinishMonitor(speedMonitor);
    BaseProcedures::FinishMonitor(groundMonitor);
}

// The copy begins with null monitor pointers, so its first working pass starts monitors of its own
// that write to its own flags.
Corvex::Tasks::ITask* CTaskBasePadLandingProcedure::Clone() {
    return Guidance::Clone(*this);
}

void CTaskBasePadLandingProcedure::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>* commands) {
    if (commands == nullptr || baseController == nullptr) {
        return;
    }
    // An assigned pad of -1 adds nothing here, as the helper rejects negative pads.
    BaseProcedures::AppendPadNavCommand(baseController, BaseProcedures::AssignedPadOf(request),
                                        commands);
    if (!touchdownReported) {
        return;
    }
    Corvex::Interfaces::IMainController* main = baseController->GetMainController();
    const OBJHANDLE base = baseController->GetObjectHandle();
    if (main == nullptr || base == nullptr) {
        return;
    }
    // Without a ground controller for this base the list simply ends with the NAV entry.
    if (Corvex::Interfaces::ITrafficController* ground = main->FindGroundController(base)) {
        auto* tune = new Corvex::Commands::CmdFrequencyChangeCOM(ground->GetChannel());
        tune->sender = baseController;
        commands->push_back(tune);
    }
}
