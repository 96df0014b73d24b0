/*
 * Answers an approach request by handing fixed texts and a factory for the follow-up procedure to
 * the shared clearance helper.
 */
#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceProcedure.h"
#include "controller_module/procedures/ProcedureRadio.h"

using Corvex::TrafficController::CTrafficController;

namespace {

const BaseProcedures::ClearanceAnswer kAnswer{
    true, "%FM% - %TO% Permission for approach granted.",
    "Please stand by for approach procedures.",
    [](CTrafficController* tower,
       Corvex::Commands::IControllerCommand* request) -> Corvex::Tasks::IControllerTask* {
        return new CTaskBaseApproachClearanceProcedure(tower, request);
    }};

}  // namespace

void CTaskBaseApproachClearanceRequest::Execute() {
    // The helper gets both flags by address, so what it notes in them lasts from step to step; its
    // result decides whether the task ends.
    done = BaseProcedures::AnswerClearanceRequest(kAnswer, GetTrafficController(), request,
                                                  &answered, &granted);
}

// The copy starts with both flags false, whatever this task has already answered.
Corvex::Tasks::ITask* CTaskBaseApproachClearanceRequest::Clone() {
    return new CTaskBaseApproachClearanceRequest(GetTrafficController(), request,
                                                 GetVesselOperation());
}

void CTaskBaseApproachClearanceRequest::AppendCommands(
    State*, std::vector<Corvex::Commands::IControllerCommand*>*) {}
