#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceProcedure.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "host/VESSEL.h"
#include "library/commands/IControllerCommand.h"
#include "library/tasks/CWaitTask.h"

using Corvex::TrafficController::CTrafficController;

CTaskBaseApproachClearanceRequest::CTaskBaseApproachClearanceRequest(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request) {}

CTaskBaseApproachClearanceRequest::CTaskBaseApproachClearanceRequest(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation) {}

void CTaskBaseApproachClearanceRequest::Execute() {
    if (answered) {
        return;
    }
    CTrafficController* tower = GetTrafficController();
    if (tower == nullptr) {
        return;
    }
    VESSEL* vessel = BaseProcedures::VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    // Looked up again now: the task may have waited a while for the vessel to lift off.
    if (vessel == nullptr || tower->FindVesselOperation(vessel) == nullptr) {
        BaseProcedures::BroadcastNotIdentified(tower, pilot);
        answered = true;
    } else {
        if (vessel->GetAltitude() > 5.0 && !granted) {
            BaseProcedures::Broadcast(tower, pilot, "%FM% - %TO% Permission for approach granted.",
                                      request->base);
            BaseProcedures::Broadcast(tower, pilot, "Please stand by for approach procedures.");
            granted = true;
        }
        if (granted) {
            // The procedure is made now, so it is the vessel's main task from here on, and starts
            // after the delay.
            auto* procedure = new CTaskBaseApproachClearanceProcedure(tower, request);
            tower->AddTask(new Corvex::Tasks::CWaitTask(tower, procedure, oapiRand() * 10.0));
            answered = true;
        }
    }
    if (answered) {
        done = true;
    }
}

Corvex::Tasks::ITask* CTaskBaseApproachClearanceRequest::Clone() {
    return new CTaskBaseApproachClearanceRequest(GetTrafficController(), request,
                                                 GetVesselOperation());
}

void CTaskBaseApproachClearanceRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
