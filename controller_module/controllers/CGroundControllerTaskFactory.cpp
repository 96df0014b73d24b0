/*
 * Answers sign-on and sign-off after a random wait, and offers sign-off to a landed or flying
 * vessel, then the hand-over to the parent controller.
 */
#include "controller_module/controllers/CGroundControllerTaskFactory.h"

#include "controller_module/controllers/CTrafficController.h"
#include "library/commands/CmdBreakContact.h"

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::IControllerCommand;
using Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;

namespace {
// Seconds per unit of oapiRand(), which lies between 0 and 1: a draw of 0.4 waits 2 s.
constexpr double kGroundContactDelayScale = 5.0;
}

Corvex::Tasks::ITask* CGroundControllerTaskFactory::CreateTask(IControllerCommand* request) {
    // With no routes, every other request yields null and stays with the caller.
    return Dispatch(request, [] { return oapiRand() * kGroundContactDelayScale; }, {});
}

void CGroundControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                   std::vector<IControllerCommand*>* commands) {
    if (commands == nullptr) {
        return;
    }
    const Offer offer = OfferFor(state);
    if (offer == Offer::kLanded || offer == Offer::kInFlight) {
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (offer == Offer::kSignedOff) {
        AppendHandOver(commands, ParentController());
    }
}
