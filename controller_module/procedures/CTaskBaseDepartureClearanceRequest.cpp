#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceProcedure.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "host/VESSEL.h"
#include "library/commands/IControllerCommand.h"
#include "library/tasks/CWaitTask.h"

using Corvex::TrafficController::CTrafficController;

CTaskBaseDepartureClearanceRequest::CTaskBaseDepartureClearanceRequest(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request) {}

CTaskBaseDepartureClearanceRequest::CTaskBaseDepartureClearanceRequest(
    CTrafficController* controller, Corvex::Commands::IControllerCommand* request,
    Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation) {}

void CTaskBaseDepartureClearanceRequest::Execute() {
    if (answered) {
        return;
    }
    CTrafficController* tower = GetTrafficController();
    if (tower == nullptr) {
        return;
    }
    VESSEL* vessel = BaseProcedures::VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    // Looked up again now: the task may have waited a while for the vessel to settle.
    if (vessel == nullptr || tower->FindVesselOperation(vessel) == nullptr) {
        BaseProcedures::BroadcastNotIdentified(tower, pilot);
        answered = true;
    } else {
        if (vessel->GetAltitude() < 5.0 && !granted) {
            BaseProcedures::Broadcast(tower, pilot, "%FM% - %TO% Permission to %BS% granted.",
                                      request->base);
            BaseProcedures::Broadcast(tower, pilot, "Please stand by for take-off clearance.");
            granted = true;
        }
        if (granted) {
            // Made now, so the procedure is the vessel's main task from here on; it starts after
            // the delay.
            auto* procedure = new CTaskBaseDepartureClearanceProcedure(tower, request);
            tower->AddTask(new Corvex::Tasks::CWaitTask(tower, procedure, oapiRand() * 10.0));
            answered = true;
        }
    }
    if (answered) {
        done = true;
    }
}

Corvex::Tasks::ITask* CTaskBaseDepartureClearanceRequest::Clone() {
    return new CTaskBaseDepartureClearanceRequest(GetTrafficController(), request,
                                                  GetVesselOperation());
}

void CTaskBaseDepartureClearanceRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
