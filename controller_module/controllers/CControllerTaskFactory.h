// The kind-specific knowledge of a traffic controller: which task answers a request, and which
// requests a vessel is offered in each operational state.
#pragma once

#include <initializer_list>
#include <vector>

#include "controller_module/controllers/ControllerDeclarations.h"

namespace Corvex::Commands {
class IControllerCommand;
}
namespace Corvex::Interfaces {
class IController;
class ITrafficController;
}  // namespace Corvex::Interfaces
namespace Corvex::Tasks {
class ITask;
}

namespace Corvex::TrafficController {

class CControllerTaskFactory {
public:
    explicit CControllerTaskFactory(CTrafficController* controller) : controller(controller) {}
    CControllerTaskFactory(const CControllerTaskFactory&) = delete;
    CControllerTaskFactory& operator=(const CControllerTaskFactory&) = delete;

    // slot 0: a new task for the controller to run, or null when this factory does not serve the
    // request. The task retains the request; a null result leaves the request to the caller.
    virtual Corvex::Tasks::ITask* CreateTask(Corvex::Commands::IControllerCommand* request) = 0;
    // slot 1: appends new commands offered in `state`; nothing for a null vector. The commands
    // belong to the vessel record whose list is being filled.
    virtual void FillCommandList(OperationalStates::CTrafficControllerOperationsState* state,
                                 std::vector<Corvex::Commands::IControllerCommand*>* commands) = 0;
    // Declared after the two operations so that they keep slots 0 and 1; the controller destroys
    // its factory through this.
    virtual ~CControllerTaskFactory() = default;

    CTrafficController* GetController() const { return controller; }

protected:
    // What the three kinds share.
    //
    // A request a kind answers at once, without delay: its type, and the task that answers it.
    struct Route {
        bool (*serves)(Corvex::Commands::IControllerCommand* request);
        Corvex::Tasks::ITask* (*answer)(CTrafficController* controller,
                                        Corvex::Commands::IControllerCommand* request);
    };
    template <typename Request, typename Task>
    static constexpr Route Serve() {
        return {[](Corvex::Commands::IControllerCommand* request) {
                    return dynamic_cast<Request*>(request) != nullptr;
                },
                [](CTrafficController* controller, Corvex::Commands::IControllerCommand* request)
                    -> Corvex::Tasks::ITask* { return new Task(controller, request); }};
    }
    // CreateTask of every kind. Sign-on and sign-off are answered after `contactDelay()` (called
    // only for them, once per request): a waiting task that starts the contact task, which
    // retains the request from then on. Any other request goes to the first route that serves
    // its type; null when none does, and for a null request.
    Corvex::Tasks::ITask* Dispatch(Corvex::Commands::IControllerCommand* request,
                                   double (*contactDelay)(),
                                   std::initializer_list<Route> routes) const;

    // The states a kind offers commands in, told apart in this order; initial contact (or no
    // state) offers nothing.
    enum class Offer { kNothing, kLanded, kInFlight, kSignedOff };
    static Offer OfferFor(OperationalStates::CTrafficControllerOperationsState* state);
    // A new command offered on behalf of `sender` (the controller the pilot will address).
    template <typename Command>
    static Command* Offered(Corvex::Interfaces::IController* sender) {
        auto* command = new Command();
        command->sender = sender;
        return command;
    }
    // The hand-over after sign-off: retune COM to `next` and sign on there; nothing without `next`.
    static void AppendHandOver(std::vector<Corvex::Commands::IControllerCommand*>* commands,
                               Corvex::Interfaces::ITrafficController* next);
    // The controller's parent in the registry tree when it is a traffic controller, else null.
    Corvex::Interfaces::ITrafficController* ParentController() const;

    CTrafficController* controller;
};

}  // namespace Corvex::TrafficController
