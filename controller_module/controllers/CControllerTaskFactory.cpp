/*
 * Supplies the decisions that concrete factories build on: which task answers a request, which
 * group of offers a state belongs to, and what a vessel is offered when it moves to another
 * controller. Requests and states are told apart by their dynamic type, so the order of the tests
 * matters wherever one type derives from another.
 */
#include "controller_module/controllers/CControllerTaskFactory.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTaskBreakContact.h"
#include "controller_module/controllers/CTaskInitialiseContact.h"
#include "controller_module/controllers/CTrafficController.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/tasks/CWaitTask.h"

namespace Corvex::TrafficController {

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::CmdInitialiseContact;
using Corvex::Commands::IControllerCommand;

Corvex::Tasks::ITask* CControllerTaskFactory::Dispatch(IControllerCommand* request,
                                                       double (*contactDelay)(),
                                                       std::initializer_list<Route> routes) const {
    if (request == nullptr) {
        return nullptr;
    }
    // Contact requests are tested before the routes, so a route for either type would never be
    // reached.
    if (dynamic_cast<CmdInitialiseContact*>(request) != nullptr) {
        // The contact task is built now, not when the wait ends, so the request is already
        // retained during the delay.
        return new Corvex::Tasks::CWaitTask(
            controller, new Corvex::Tasks::CTaskInitialiseContact(controller, request),
            contactDelay());
    }
    if (dynamic_cast<CmdBreakContact*>(request) != nullptr) {
        return new Corvex::Tasks::CWaitTask(
            controller, new Corvex::Tasks::CTaskBreakContact(controller, request), contactDelay());
    }
    // The first match wins: a route for a base type listed ahead of one for its derived type would
    // take both.
    for (const Route& route : routes) {
        if (route.serves(request)) {
            return route.answer(controller, request);
        }
    }
    return nullptr;
}

CControllerTaskFactory::Offer CControllerTaskFactory::OfferFor(
    OperationalStates::CTrafficControllerOperationsState* state) {
    using namespace OperationalStates;
    // A null state fails all three casts and ends at kNothing.
    if (dynamic_cast<CTCOpStateLanded*>(state) != nullptr) {
        return Offer::kLanded;
    }
    if (dynamic_cast<CTCOpStateInFlight*>(state) != nullptr) {
        return Offer::kInFlight;
    }
    if (dynamic_cast<CTCOpStateSignedOff*>(state) != nullptr) {
        return Offer::kSignedOff;
    }
    return Offer::kNothing;
}

void CControllerTaskFactory::AppendHandOver(std::vector<IControllerCommand*>* commands,
                                            Corvex::Interfaces::ITrafficController* next) {
    if (commands == nullptr || next == nullptr) {
        return;
    }
    // Built by hand because Offered default-constructs its command, while this one needs the
    // channel.
    auto* com = new Corvex::Commands::CmdFrequencyChangeCOM(next->GetChannel());
    com->sender = next;
    commands->push_back(com);
    commands->push_back(Offered<CmdInitialiseContact>(next));
}

Corvex::Interfaces::ITrafficController* CControllerTaskFactory::ParentController() const {
    // A parent of another kind fails the cast and gives null, which AppendHandOver takes as no
    // hand-over.
    return controller != nullptr
               ? dynamic_cast<Corvex::Interfaces::ITrafficController*>(controller->GetParent())
               : nullptr;
}

}  // namespace Corvex::TrafficController
