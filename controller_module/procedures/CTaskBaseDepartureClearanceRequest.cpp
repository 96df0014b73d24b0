/*
 * Supplies the departure side of a clearance answer: kAnswer holds the two texts and the function
 * that creates the follow-up procedure, and the shared AnswerClearanceRequest does the rest.
 */
#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceProcedure.h"
#include "controller_module/procedures/ProcedureRadio.h"

using Corvex::TrafficController::CTrafficController;

namespace {

const BaseProcedures::ClearanceAnswer kAnswer{
    false, "%FM% - %TO% Permission to %BS% granted.", "Please stand by for take-off clearance.",
    [](CTrafficController* tower,
       Corvex::Commands::IControllerCommand* request) -> Corvex::Tasks::IControllerTask* {
        return new CTaskBaseDepartureClearanceProcedure(tower, request);
    }};

}  // namespace

// The result becomes done, so a false result leaves the task unfinished. The two flags are passed
// by address so that progress outlives a single call.
void CTaskBaseDepartureClearanceRequest::Execute() {
    done = BaseProcedures::AnswerClearanceRequest(kAnswer, GetTrafficController(), request,
                                                  &answered, &granted);
}

Corvex::Tasks::ITask* CTaskBaseDepartureClearanceRequest::Clone() {
    return new CTaskBaseDepartureClearanceRequest(GetTrafficController(), request,
                                                  GetVesselOperation());
}

void CTaskBaseDepartureClearanceRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
