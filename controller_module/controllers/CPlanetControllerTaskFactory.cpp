/*
 * Turns requests reaching a planet controller into tasks, and fills the list of commands a vessel
 * may send next. The two halves belong together: the controller disposes of a request for which
 * CreateTask returns null, so whatever is offered in the list must also be served.
 */
#include "controller_module/controllers/CPlanetControllerTaskFactory.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseDirectionRequest.h"
#include "controller_module/procedures/CTaskBaseDistanceRequest.h"
#include "controller_module/procedures/CmdBaseDirectionRequest.h"
#include "controller_module/procedures/CmdBaseDistanceRequest.h"
#include "library/commands/CmdBreakContact.h"

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::IControllerCommand;
using Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;

namespace {
// Seconds.
constexpr double kPlanetContactDelay = 5.0;
}

Corvex::Tasks::ITask* CPlanetControllerTaskFactory::CreateTask(IControllerCommand* request) {
    // The delay is passed as a callable and concerns sign-on and sign-off; the two requests served
    // below run at once.
    return Dispatch(request, [] { return kPlanetContactDelay; },
                    {Serve<CmdBaseDirectionRequest, CTaskBaseDirectionRequest>(),
                     Serve<CmdBaseDistanceRequest, CTaskBaseDistanceRequest>()});
}

// Only appends, so entries already in the list stay, and the push order is the order in the list.
void CPlanetControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                   std::vector<IControllerCommand*>* commands) {
    if (commands == nullptr) {
        return;
    }
    switch (OfferFor(state)) {
        case Offer::kLanded:
            commands->push_back(Offered<CmdBreakContact>(controller));
            break;
        // Both requests that CreateTask serves by name are offered only in flight; a landed vessel
        // can only sign off.
        case Offer::kInFlight:
            commands->push_back(Offered<CmdBaseDirectionRequest>(controller));
            commands->push_back(Offered<CmdBaseDistanceRequest>(controller));
            commands->push_back(Offered<CmdBreakContact>(controller));
            break;
        case Offer::kSignedOff:
            AppendHandOver(commands, controller);
            break;
        case Offer::kNothing:
            break;
    }
}
