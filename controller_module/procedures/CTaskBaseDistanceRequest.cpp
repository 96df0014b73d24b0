#include "controller_module/procedures/CTaskBaseDistanceRequest.h"

#include <cstdio>

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/commands/IControllerCommand.h"
#include "library/util/Geometry.h"
#include "library/util/Text.h"

using Corvex::TrafficController::CTrafficController;

CTaskBaseDistanceRequest::CTaskBaseDistanceRequest(CTrafficController* controller,
                                                   Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request) {}

CTaskBaseDistanceRequest::CTaskBaseDistanceRequest(CTrafficController* controller,
                                                   Corvex::Commands::IControllerCommand* request,
                                                   Corvex::Tasks::CVesselOperation* operation)
    : CMainTrafficControlTask(controller, request, operation) {}

void CTaskBaseDistanceRequest::Execute() {
    if (done) {
        return;
    }
    CTrafficController* planet = GetTrafficController();
    VESSEL* vessel = BaseProcedures::VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    if (GetVesselOperation() == nullptr || vessel == nullptr) {
        BaseProcedures::BroadcastNotIdentified(planet, pilot);
    } else if (request->base != nullptr) {
        const BaseProcedures::EquPosition from = BaseProcedures::VesselPosition(vessel);
        const BaseProcedures::EquPosition to = BaseProcedures::BasePosition(request->base);
        // At the mean of the two radii, so a vessel at altitude is a little farther away than
        // over the ground.
        const double d = GetSurfaceDistance(from.latitude, from.longitude, from.radius, to.latitude,
                                            to.longitude, to.radius);
        char number[kFormatDistanceMinSize];
        FormatDistance(d, number, sizeof number, 5);
        // The blanks that right-align the number do not survive the expansion of the text.
        char text[Corvex::Commands::kMessageSize];
        std::snprintf(text, sizeof text, "%s - Distance to %s is %5s.", "%TO%", "%BS%", number);
        BaseProcedures::Broadcast(planet, pilot, text, request->base);
    }
    done = true;
}

Corvex::Tasks::ITask* CTaskBaseDistanceRequest::Clone() {
    return new CTaskBaseDistanceRequest(GetTrafficController(), request, GetVesselOperation());
}

void CTaskBaseDistanceRequest::AppendCommands(State*,
                                              std::vector<Corvex::Commands::IControllerCommand*>*) {
}
