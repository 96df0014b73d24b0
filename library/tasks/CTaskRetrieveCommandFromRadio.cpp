// The radio poll: one received command into the controller's command queue.
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/comms/CCommsRadio.h"

namespace Corvex::Tasks {

CTaskRetrieveCommandFromRadio::CTaskRetrieveCommandFromRadio(
    Corvex::Interfaces::IController* controller, Corvex::CommsDevices::CCommsRadio* radio)
    : IControllerTask(controller), radio(radio) {}

void CTaskRetrieveCommandFromRadio::Execute() {
    // Set before the early returns, so a poll that finds nothing still leaves the controller's
    // task list after this pass.
    done = true;
    if (radio == nullptr) {
        return;
    }
    Corvex::Commands::ITrafficCommand* payload = radio->GetNextCommand();
    if (payload == nullptr) {
        return;
    }
    auto* command = dynamic_cast<Corvex::Commands::IControllerCommand*>(payload);
    // The payload goes one of two ways: queued for ExecuteNextCommand, or disposed of here, which
    // also covers a valid command when the controller is null.
    if (command != nullptr && controller != nullptr) {
        controller->QueueCommand(command);
    } else {
        Corvex::Commands::DisposePayload(payload);
    }
}

bool CTaskRetrieveCommandFromRadio::HasWork() const {
    return radio != nullptr && radio->HasReceived();
}

ITask* CTaskRetrieveCommandFromRadio::Clone() {
    // The constructor leaves done false, so each copy can run once while the recurring task's
    // prototype stays unexecuted.
    return new CTaskRetrieveCommandFromRadio(controller, radio);
}

}  // namespace Corvex::Tasks
