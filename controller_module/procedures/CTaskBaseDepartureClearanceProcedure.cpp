/*
 * Steers a departing vessel by radio over repeated passes of Execute. The first pass that has a
 * record, a controller and a vessel sends the take-off text and starts two height monitors, which
 * are given the addresses of two flags in this task. Later passes read those flags: the lower
 * height triggers the heading, the upper one releases the pad, sends the proceed text and ends the
 * task. The task object must outlive its running monitors, because they write into it.
 */
#include "controller_module/procedures/CTaskBaseDepartureClearanceProcedure.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CTaskMonitorVesselHeight.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/commands/IControllerCommand.h"
#include "library/interfaces/IMFDController.h"

using Corvex::TrafficController::CTrafficController;

namespace {

// With the default of 500 m this gives 450 m, so a vessel that levels off at 470 m instead of
// exactly 500 m still completes the procedure.
constexpr double kHoldFraction = 0.9;  // of the hold altitude: pad released, on its own
// Has to stay below kHoldFraction: the task ends at the hold fraction, so a higher turn height
// would come too late for the heading.
constexpr double kTurnFraction = 0.6;  // of the hold altitude: heading to the destination

}  // namespace

CTaskBaseDepartureClearanceProcedure::CTaskBaseDepartureClearanceProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request),
      baseController(controller),
      vesselController(BaseProcedures::SenderOf(request)) {}

CTaskBaseDepartureClearanceProcedure::CTaskBaseDepartureClearanceProcedure(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation),
      baseController(controller),
      vesselController(BaseProcedures::SenderOf(request)) {}

void CTaskBaseDepartureClearanceProcedure::Execute() {
    if (done) {
        return;
    }
    // Fetched anew in each pass. It is null when the request's sender is not an MFD controller,
    // and then no text is sent and no monitor starts.
    VESSEL* vessel = vesselController != nullptr ? vesselController->GetVessel() : nullptr;
    const OBJHANDLE destination = request != nullptr ? request->base : nullptr;
    if (GetVesselOperation() != nullptr && baseController != nullptr && vessel != nullptr) {
        if (!takeoffIssued) {
            char text[Corvex::Commands::kMessageSize];
            // The recipient mark is passed as an argument because its percent signs inside the
            // format string would be read as conversions.
            std::snprintf(text, sizeof text, "%s Plase take-off and hold at %1.0f.", "%TO%",
                          holdAltitude);
            BaseProcedures::Broadcast(baseController, vesselController, text);
            holdMonitor = new CTaskMonitorVesselHeight(
                baseController, this, kHoldFraction * holdAltitude, &aboveHoldAltitude,
                Corvex::Tasks::kMonitorAbove, vessel);
            turnMonitor = new CTaskMonitorVesselHeight(
                baseController, this, kTurnFraction * holdAltitude, &aboveTurnAltitude,
                Corvex::Tasks::kMonitorAbove, vessel);
            baseController->AddTask(holdMonitor);
            baseController->AddTask(turnMonitor);
            takeoffIssued = true;
        }
        if (takeoffIssued && aboveTurnAltitude && !headingIssued) {
            // Without a destination there is nothing to point at; the host is not asked about a
            // null base.
            if (destination != nullptr) {
                BaseProcedures::BroadcastHeading(
                    baseController, vesselController,
                    BaseProcedures::BearingDegrees(BaseProcedures::VesselPosition(vessel),
                                                   BaseProcedures::BasePosition(destination)),
                    destination);
            }
            // Set without a destination too, so this step is gone through once.
            headingIssued = true;
        }
        // Needs no "already done" flag: the same aboveHoldAltitude sets done further down in this
        // pass, so the release and the text happen once.
        if (takeoffIssued && aboveHoldAltitude) {
            if (auto* tower = dynamic_cast<CTrafficControllerBase*>(baseController)) {
                tower->ReleasePad(vessel);
            }
            if (destination != nullptr) {
                BaseProcedures::Broadcast(baseController, vesselController,
                                          "%TO% Please proceed to %BS% on own navigation.",
                                          destination);
            }
        }
    }
    // Stands outside the check above, so a raised flag ends the task even in a pass where the
    // record or the vessel is gone.
    if (aboveHoldAltitude) {
        BaseProcedures::FinishMonitor(holdMonitor);
        BaseProcedures::FinishMonitor(turnMonitor);
        done = true;
    }
}

Corvex::Tasks::ITask* CTaskBaseDepartureClearanceProcedure::Clone() {
    auto* copy = new CTaskBaseDepartureClearanceProcedure(GetTrafficController(), request,
                                                          GetVesselOperation());
    copy->holdAltitude = holdAltitude;
    copy->takeoffIssued = takeoffIssued;
    copy->headingIssued = headingIssued;
    return copy;
}

void CTaskBaseDepartureClearanceProcedure::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
