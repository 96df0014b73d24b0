#include "controller_module/controllers/CGroundControllerTaskFactory.h"

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTrafficController.h"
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
constexpr double kGroundContactDelayScale = 5.0;
}

ITask* CGroundControllerTaskFactory::CreateTask(IControllerCommand* request) {
    if (request == nullptr || !IsContactRequest(request)) {
        return nullptr;
    }
    return CreateContactTask(request, oapiRand() * kGroundContactDelayScale);
}

void CGroundControllerTaskFactory::FillCommandList(CTrafficControllerOperationsState* state,
                                                   CommandVector* commands) {
    if (commands == nullptr) {
        return;
    }
    if (dynamic_cast<CTCOpStateLanded*>(state) != nullptr ||
        dynamic_cast<CTCOpStateInFlight*>(state) != nullptr) {
        commands->push_back(Offered<CmdBreakContact>(controller));
    } else if (dynamic_cast<CTCOpStateSignedOff*>(state) != nullptr) {
        AppendHandOver(commands, ParentController());
    }
}
