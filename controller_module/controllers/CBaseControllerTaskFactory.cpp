#include "controller_module/controllers/CBaseControllerTaskFactory.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"
#include "library/commands/CmdBreakContact.h"

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::ITask;
using Corvex::TrafficController::OperationalStates::CTCOpStateInFlight;
using Corvex::TrafficController::OperationalStates::CTCOpStateLanded;
using Corvex::TrafficController::OperationalStates::CTCOpStateSignedOff;
using Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;
using CommandVector = std::vector<IControllerCommand*>;

namespace {
constexpr double kTowerContactDelayScale = 10.0;
}

ITask* CBaseControllerTaskFactory::CreateTask(IControllerCommand* request) {
    if (request == nullptr) {
        return nullptr;
    }
    if (IsContactRequest(request)) {
        // One draw per request, when the task is made.
        return CreateContactTask(request, oapiRand() * kTowerContactDelayScale);
    }
    if (dynamic_cast<CmdBaseDepartureClearanceRequest*>(request) != nullptr) {
        return new CTaskBaseDepartureClearanceRequest(controller, request);
    }
    if (dynamic_cast<CmdBaseApproachClearanceRequest*>(request) != nullptr) {
        return new CTaskBaseApproachClearanceRequest(controller, request);
    }
    return nullptr;
}

void CBaseControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                 CommandVector* commands) {
    if (commands == nullptr) {
        return;
    }
    if (dynamic_cast<CTCOpStateLanded*>(state) != nullptr) {
        commands->push_back(Offered<CmdBaseDepartureClearanceRequest>(controller));
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (dynamic_cast<CTCOpStateInFlight*>(state) != nullptr) {
        // Bound to this tower's base, so the pilot picks no base for it.
        auto* approach = Offered<CmdBaseApproachClearanceRequest>(controller);
        approach->base = controller != nullptr ? controller->GetObjectHandle() : nullptr;
        approach->needsBase = false;
        commands->push_back(approach);
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (dynamic_cast<CTCOpStateSignedOff*>(state) != nullptr) {
        AppendHandOver(commands, ParentController());
    }
}
