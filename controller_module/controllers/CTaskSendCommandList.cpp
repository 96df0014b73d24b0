#include "controller_module/controllers/CTaskSendCommandList.h"

#include "controller_module/controllers/CTrafficController.h"
#include "library/commands/CmdList.h"

namespace Corvex::Tasks {

CTaskSendCommandList::CTaskSendCommandList(
    Corvex::TrafficController::CTrafficController* controller,
    Corvex::Commands::CmdList* commandList, Corvex::Interfaces::IController* recipient)
    : IControllerTask(controller), commandList(commandList), recipient(recipient) {}

void CTaskSendCommandList::Execute() {
    if (done) {
        return;
    }
    auto* tc = static_cast<Corvex::TrafficController::CTrafficController*>(controller);
    if (commandList != nullptr && tc != nullptr) {
        // The record's own object travels; it is refilled in place, so the vessel gets whatever
        // the list holds when its radio executes it.
        commandList->sender = tc;
        commandList->recipient = recipient;
        tc->Transmit(recipient, commandList);
    }
    done = true;
}

ITask* CTaskSendCommandList::Clone() {
    return new CTaskSendCommandList(
        static_cast<Corvex::TrafficController::CTrafficController*>(controller), commandList,
        recipient);
}

}  // namespace Corvex::Tasks
