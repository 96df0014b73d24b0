#include "controller_module/procedures/CTaskBaseDirectionRequest.h"

#include <cstdio>

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/commands/IControllerCommand.h"

using Corvex::TrafficController::CTrafficController;

CTaskBaseDirectionRequest::CTaskBaseDirectionRequest(CTrafficController* controller,
                                                     Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request) {}

CTaskBaseDirectionRequest::CTaskBaseDirectionRequest(CTrafficController* controller,
                                                     Corvex::Commands::IControllerCommand* request,
                                                     Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation) {}

void CTaskBaseDirectionRequest::Execute() {
    if (done) {
        return;
    }
    CTrafficController* planet = GetTrafficController();
    VESSEL* vessel = BaseProcedures::VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    if (GetVesselOperation() == nullptr || vessel == nullptr) {
        BaseProcedures::BroadcastNotIdentified(planet, pilot);
    } else if (request->base != nullptr) {
        const double heading = BaseProcedures::BearingDegrees(
            BaseProcedures::VesselPosition(vessel), BaseProcedures::BasePosition(request->base));
        char text[Corvex::Commands::kMessageSize];
        std::snprintf(text, sizeof text, "%s - Heading to %s is %1.0f.", "%TO%", "%BS%", heading);
        BaseProcedures::Broadcast(planet, pilot, text, request->base);
    }
    done = true;
}

Corvex::Tasks::ITask* CTaskBaseDirectionRequest::Clone() {
    return new CTaskBaseDirectionRequest(GetTrafficController(), request, GetVesselOperation());
}

void CTaskBaseDirectionRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
