/*
 * Decides how a base's tower answers a pilot: which task serves a request, and which commands are
 * offered next. Requests go through Dispatch, which is given the delay and the request-to-task
 * pairs; offers follow from what OfferFor makes of the operations state. A new kind of request
 * needs its pair in CreateTask and, to be offered, a case in FillCommandList.
 */
#include "controller_module/controllers/CBaseControllerTaskFactory.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"
#include "library/commands/CmdBreakContact.h"

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::IControllerCommand;
using Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;

namespace {
constexpr double kTowerContactDelayScale = 10.0;
}

Corvex::Tasks::ITask* CBaseControllerTaskFactory::CreateTask(IControllerCommand* request) {
    // The delay is passed as a function, so a number is drawn when it is called: a draw of 0.42
    // gives 4.2.
    return Dispatch(request, [] { return oapiRand() * kTowerContactDelayScale; },
                    {Serve<CmdBaseDepartureClearanceRequest, CTaskBaseDepartureClearanceRequest>(),
                     Serve<CmdBaseApproachClearanceRequest, CTaskBaseApproachClearanceRequest>()});
}

// Appends to the caller's list without clearing it; a null list is left alone.
void CBaseControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                 std::vector<IControllerCommand*>* commands) {
    if (commands == nullptr) {
        return;
    }
    switch (OfferFor(state)) {
        case Offer::kLanded:
            commands->push_back(Offered<CmdBaseDepartureClearanceRequest>(controller));
            commands->push_back(Offered<CmdBreakContact>(controller));
            break;
        case Offer::kInFlight: {
            // Bound to this tower's base, so the pilot picks no base for it.
            auto* approach = Offered<CmdBaseApproachClearanceRequest>(controller);
            approach->base = controller != nullptr ? controller->GetObjectHandle() : nullptr;
            approach->needsBase = false;
            commands->push_back(approach);
            commands->push_back(Offered<CmdBreakContact>(controller));
            break;
        }
        case Offer::kSignedOff:
            // After signing off, the only offers are those AppendHandOver adds for the parent
            // controller.
            AppendHandOver(commands, ParentController());
            break;
        case Offer::kNothing:
            break;
    }
}
