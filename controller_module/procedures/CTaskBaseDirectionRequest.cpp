/*
 * Replies once to a pilot asking the way to a base: Execute hands DirectionText to the shared
 * AnswerBaseRequest as the text builder, then marks the task done whatever came of the call.
 */
#include "controller_module/procedures/CTaskBaseDirectionRequest.h"

#include <cstdio>

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/ProcedureRadio.h"

namespace {

void DirectionText(const BaseProcedures::EquPosition& vessel,
                   const BaseProcedures::EquPosition& base, char* text, std::size_t size) {
    const double heading = BaseProcedures::BearingDegrees(vessel, base);
    // The marks are arguments so that snprintf does not read them as conversions. The heading is
    // rounded, not cut: 44.6 is sent as 45.
    std::snprintf(text, size, "%s - Heading to %s is %1.0f.", "%TO%", "%BS%", heading);
}

}  // namespace

void CTaskBaseDirectionRequest::Execute() {
    if (done) {
        return;
    }
    BaseProcedures::AnswerBaseRequest(GetTrafficController(), GetVesselOperation(), request,
                                      &DirectionText);
    done = true;
}

Corvex::Tasks::ITask* CTaskBaseDirectionRequest::Clone() {
    return new CTaskBaseDirectionRequest(GetTrafficController(), request, GetVesselOperation());
}

void CTaskBaseDirectionRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
