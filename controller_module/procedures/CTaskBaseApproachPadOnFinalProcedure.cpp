/*
 * Brings a vessel from its pad assignment to the point where the landing procedure takes over.
 * Each step measures the surface distance to the pad and passes through the stages in order:
 * monitors and heading, landing clearance, hand-over, reminders. The stages are separate tests,
 * not alternatives, so one step can pass several of them. Setup, heading, monitor starts and
 * cloning go through the shared Guidance helper, which works directly on this task's fields, and
 * the pad number is read from the request.
 */
#include "controller_module/procedures/CTaskBaseApproachPadOnFinalProcedure.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "controller_module/procedures/CTaskBasePadLandingProcedure.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/commands/ITrafficCommand.h"
#include "library/interfaces/IMFDController.h"
#include "library/tasks/CWaitTask.h"
#include "library/util/Geometry.h"

using Corvex::TrafficController::CTrafficController;

namespace {

constexpr double kLandingClearanceRange = 5000.0;  // m from the pad, over the surface
constexpr double kHandOverRange = 500.0;     // m from the pad: the landing procedure takes over
constexpr double kInboundSpeedLimit = 50.0;  // m/s
constexpr double kClearedSpeedLimit = 20.0;  // m/s
constexpr double kReminderInterval = 60.0;   // s

}  // namespace

// Looks up the vessel's record and the pad's position, then delegates; the request must already
// carry its assigned pad.
CTaskBaseApproachPadOnFinalProcedure::CTaskBaseApproachPadOnFinalProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CTaskBaseApproachPadOnFinalProcedure(
          controller, request, RecordOf(controller, request),
          BaseProcedures::AssignedPadPosition(controller, request)) {}

CTaskBaseApproachPadOnFinalProcedure::CTaskBaseApproachPadOnFinalProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation, const BaseProcedures::EquPosition& pad)
    : CMainTrafficControlTask(controller, request, operation) {
    Guidance::Start(*this, controller, request, pad);
}

void CTaskBaseApproachPadOnFinalProcedure::Execute() {
    if (done) {
        return;
    }
    VESSEL* vessel = Guidance::Vessel(*this);
    Corvex::Tasks::CVesselOperation* record = GetVesselOperation();
    // If the record, controller or vessel is absent, nothing is sent and done stays false, so the
    // next step checks again.
    if (record != nullptr && baseController != nullptr && vessel != nullptr) {
        const BaseProcedures::EquPosition here = BaseProcedures::VesselPosition(vessel);
        const double d = GetSurfaceDistance(padLatitude, padLongitude, padRadius, here.latitude,
                                            here.longitude, here.radius);
        if (courseMonitor == nullptr) {
            Guidance::StartCourseMonitor(*this, vessel);
        }
        if (speedMonitor == nullptr) {
            Guidance::StartSpeedMonitor(*this, vessel, kInboundSpeedLimit);
        }
        // The flag lets the heading and the command list rebuild happen in one step only; later
        // headings come from the reminder pass and leave the list alone.
        if (!headingIssued) {
            Guidance::IssueHeading(*this, vessel);
            headingIssued = true;
            // The vessel is now offered the pad's NAV channel.
            record->RebuildCommandList();
        }
        // Given once, strictly below 5000 m. The speed monitor is started again because the limit
        // drops from 50 to 20 m/s at this moment.
        if (d < kLandingClearanceRange && !landingCleared) {
            char text[Corvex::Commands::kMessageSize];
            // The request's pad number counts from 0, so 1 is added for the spoken text: pad 2 is
            // announced as Pad 3.
            std::snprintf(text, sizeof text, "%s You are cleared for Landing on Pad %i.", "%TO%",
                          BaseProcedures::AssignedPadOf(request) + 1);
            BaseProcedures::Broadcast(baseController, vesselController, text);
            landingCleared = true;
            Guidance::StartSpeedMonitor(*this, vessel, kClearedSpeedLimit);
        }
        // Tested after the clearance, so a vessel first seen at 400 m is cleared and handed over
        // in the same step, and no vessel reaches the landing procedure uncleared.
        if (d < kHandOverRange && landingCleared) {
            // Made now, so the landing is the vessel's main task from here on.
            auto* landing = new CTaskBasePadLandingProcedure(baseController, request);
            baseController->AddTask(
                new Corvex::Tasks::CWaitTask(baseController, landing, oapiRand() * 5.0));
            done = true;
        }
        // The time is passed by address; nothing else in this method touches lastReminderTime.
        if (BaseProcedures::ReminderDue(baseController, &lastReminderTime, kReminderInterval)) {
            if (courseDeviation && headingIssued) {
                Guidance::IssueHeading(*this, vessel);
            }
            if (overspeed) {
                // Names the speedLimit field, not a constant, because the limit in force depends
                // on whether landing has been cleared.
                BaseProcedures::BroadcastReduceSpeed(baseController, vesselController, speedLimit);
            }
        }
    }
    // The monitors write into this task's flags, so they are finished in the hand-over step
    // itself; the early return above would skip this later.
    if (done) {
        FinishMonitors();
    }
}

void CTaskBaseApproachPadOnFinalProcedure::FinishMonitors() {
    BaseProcedures::FinishMonitor(courseMonitor);
    BaseProcedures::FinishMonitor(speedMonitor);
}

Corvex::Tasks::ITask* CTaskBaseApproachPadOnFinalProcedure::Clone() {
    return Guidance::Clone(*this);
}

void CTaskBaseApproachPadOnFinalProcedure::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>* commands) {
    // The pad is looked up in the request at each call, so the task keeps no pad number of its own
    // that could differ from it.
    BaseProcedures::AppendPadNavCommand(baseController, BaseProcedures::AssignedPadOf(request),
                                        commands);
}
