/*
 * Leads an approaching vessel from its request to a landing pad. Each step makes sure both
 * monitors run, gives the heading once, and within 10 km either tries for a pad or keeps a holding
 * vessel waiting; the periodic reminders act on the flags the monitors write. The pad number
 * travels in the request, which is passed on to the final approach procedure, and a waiting task
 * starts that procedure. Once a pad is given this task is done and later steps return at once.
 */
#include "controller_module/procedures/CTaskBaseApproachClearanceProcedure.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/procedures/CTaskBaseApproachPadOnFinalProcedure.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/interfaces/IMFDController.h"
#include "library/tasks/CWaitTask.h"

using Corvex::TrafficController::CTrafficController;

namespace {

constexpr double kPadAssignmentRange = 10000.0;  // m from the base's reference point
constexpr double kCourseThreshold = 10.0;        // degrees
constexpr double kSpeedLimit = 100.0;            // m/s
constexpr double kReminderInterval = 60.0;       // s

}  // namespace

CTaskBaseApproachClearanceProcedure::CTaskBaseApproachClearanceProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request),
      baseController(controller),
      vesselController(BaseProcedures::SenderOf(request)) {
    // The reminder clock starts at creation, not at the first step: a task made at 100 s has its
    // first reminder pass once the time is past 160 s.
    if (controller != nullptr) {
        lastReminderTime = controller->GetSimTime();
        BaseProcedures::EquPosition base =
            BaseProcedures::BasePosition(controller->GetObjectHandle());
        baseLatitude = base.latitude;
        baseLongitude = base.longitude;
        baseRadius = base.radius;
    }
}

CTaskBaseApproachClearanceProcedure::CTaskBaseApproachClearanceProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation),
      lastReminderTime(controller != nullptr ? controller->GetSimTime() : 0.0),
      baseController(controller),
      vesselController(BaseProcedures::SenderOf(request)) {}

void CTaskBaseApproachClearanceProcedure::Execute() {
    if (done) {
        return;
    }
    VESSEL* vessel = vesselController != nullptr ? vesselController->GetVessel() : nullptr;
    // Without a record, controller or vessel the step does nothing and the task stays open, so a
    // later step tries again.
    if (GetVesselOperation() != nullptr && baseController != nullptr && vessel != nullptr) {
        const BaseProcedures::EquPosition base{baseLatitude, baseLongitude, baseRadius};
        // Each monitor is started once and is given the address of a flag in this task, so it must
        // not go on writing after the task is gone.
        if (courseMonitor == nullptr) {
            courseMonitor = BaseProcedures::StartCourseMonitor(
                baseController, this, kCourseThreshold, &courseDeviation, vessel, base);
        }
        if (speedMonitor == nullptr) {
            speedMonitor = BaseProcedures::RestartSpeedMonitor(baseController, this, nullptr,
                                                               kSpeedLimit, &overspeed, vessel);
        }
        if (!headingIssued) {
            BaseProcedures::BroadcastHeadingTo(baseController, vesselController, vessel, base);
            headingIssued = true;
        }

        bool stepOver = false;
        const double d = baseController->GetDistance(vessel);
        // Both bounds are strict: at a distance of 0 or of exactly 10000 m no pad is tried for,
        // and the vessel gets the ordinary reminders.
        if (d > 0.0 && d < kPadAssignmentRange) {
            auto* approach = dynamic_cast<CmdBaseApproachClearanceRequest*>(request);
            // holdIssued is not cleared again, so a holding vessel that leaves the range hears
            // course and speed reminders, and on its return goes straight back to the retries
            // without a second hold text.
            if (holdIssued) {
                // Holding within range: the reminder pass only asks again for a pad.
                if (ReminderDue()) {
                    // The clock moves on whether or not a pad is found, which spaces the retries
                    // more than 60 s apart instead of asking in each step.
                    lastReminderTime = baseController->GetSimTime();
                    TryAssignPad(vessel);
                }
                stepOver = true;
            } else if (approach != nullptr && approach->assignedPad < 0) {
                if (!TryAssignPad(vessel)) {
                    BaseProcedures::Broadcast(
                        baseController, vesselController,
                        "%TO% No free Landing pad available. Please hold position.");
                    holdIssued = true;
                }
            }
        }

        if (!stepOver && ReminderDue()) {
            if (courseDeviation && headingIssued) {
                BaseProcedures::BroadcastHeadingTo(baseController, vesselController, vessel, base);
            }
            if (overspeed) {
                BaseProcedures::BroadcastReduceSpeed(baseController, vesselController, kSpeedLimit);
            }
            // Set even when neither flag was up, so a deviation that begins just after a quiet
            // pass is mentioned at the next pass at the earliest.
            lastReminderTime = baseController->GetSimTime();
        }
    }
    // TryAssignPad may have set done during this step; the monitors have to be finished here
    // because the next Execute returns before reaching this point.
    if (done) {
        FinishMonitors();
    }
}

bool CTaskBaseApproachClearanceProcedure::TryAssignPad(VESSEL* vessel) {
    auto* approach = dynamic_cast<CmdBaseApproachClearanceRequest*>(request);
    auto* tower = dynamic_cast<CTrafficControllerBase*>(baseController);
    if (approach == nullptr || tower == nullptr) {
        return false;
    }
    const int pad = tower->AssignPad(vessel);
    if (pad < 0) {
        return false;
    }
    // Must be stored before the final approach is built below, because that constructor reads the
    // pad's position through the request.
    approach->assignedPad = pad;
    char text[Corvex::Commands::kMessageSize];
    // The recipient mark is passed as an argument since a percent sign in the format would start a
    // conversion. Pads count from 0 but are spoken from 1, so pad 0 is announced as Landing Pad 1.
    std::snprintf(text, sizeof text, "%s You are cleared for Approach to Landing Pad %i.", "%TO%",
                  pad + 1);
    BaseProcedures::Broadcast(baseController, vesselController, text);
    // Made now, so the final approach is the vessel's main task from here on.
    auto* finalApproach = new CTaskBaseApproachPadOnFinalProcedure(baseController, request);
    baseController->AddTask(
        new Corvex::Tasks::CWaitTask(baseController, finalApproach, oapiRand() * 10.0));
    done = true;
    return true;
}

// Strictly more than the interval, so exactly 60 s is not yet due. Reads baseController unchecked;
// Execute tests it before calling.
bool CTaskBaseApproachClearanceProcedure::ReminderDue() const {
    return baseController->GetSimTime() - lastReminderTime > kReminderInterval;
}

void CTaskBaseApproachClearanceProcedure::FinishMonitors() {
    BaseProcedures::FinishMonitor(courseMonitor);
    BaseProcedures::FinishMonitor(speedMonitor);
}

Corvex::Tasks::ITask* CTaskBaseApproachClearanceProcedure::Clone() {
    auto* copy = new CTaskBaseApproachClearanceProcedure(GetTrafficController(), request,
                                                         GetVesselOperation());
    // The private constructor leaves the base position at zero, so it is copied here. The monitors
    // and their flags are not: they belong to the original, and the copy starts its own in its
    // first step, where it also gives the heading again.
    copy->holdIssued = holdIssued;
    copy->baseLatitude = baseLatitude;
    copy->baseLongitude = baseLongitude;
    copy->baseRadius = baseRadius;
    return copy;
}

void CTaskBaseApproachClearanceProcedure::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
