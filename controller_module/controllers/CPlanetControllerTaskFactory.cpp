#include "controller_module/controllers/CPlanetControllerTaskFactory.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CTaskBaseDirectionRequest.h"
#include "controller_module/procedures/CTaskBaseDistanceRequest.h"
#include "controller_module/procedures/CmdBaseDirectionRequest.h"
#include "controller_module/procedures/CmdBaseDistanceRequest.h"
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
constexpr double kPlanetContactDelay = 5.0;
}

ITask* CPlanetControllerTaskFactory::CreateTask(IControllerCommand* request) {
    if (request == nullptr) {
        return nullptr;
    }
    if (IsContactRequest(request)) {
        return CreateContactTask(request, kPlanetContactDelay);
    }
    if (dynamic_cast<CmdBaseDirectionRequest*>(request) != nullptr) {
        return new CTaskBaseDirectionRequest(controller, request);
    }
    if (dynamic_cast<CmdBaseDistanceRequest*>(request) != nullptr) {
        return new CTaskBaseDistanceRequest(controller, request);
    }
    return nullptr;
}

void CPlanetControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                   CommandVector* commands) {
    if (commands == nullptr) {
        return;
    }
    if (dynamic_cast<CTCOpStateLanded*>(state) != nullptr) {
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (dynamic_cast<CTCOpStateInFlight*>(state) != nullptr) {
        commands->push_back(Offered<CmdBaseDirectionRequest>(controller));
        commands->push_back(Offered<CmdBaseDistanceRequest>(controller));
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (dynamic_cast<CTCOpStateSignedOff*>(state) != nullptr) {
        AppendHandOver(commands, controller);
    }
}
