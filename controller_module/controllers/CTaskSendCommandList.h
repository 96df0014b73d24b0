#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::Commands {
class CmdList;
}
namespace Corvex::Interfaces {
class IController;
}
namespace Corvex::TrafficController {
class CTrafficController;
}

namespace Corvex::Tasks {

// Sends a vessel record's own list object to the vessel's MFD controller; runs once. The list
// stays the record's: the radio path never disposes of a CmdList.
class CTaskSendCommandList : public IControllerTask {
public:
    CTaskSendCommandList(Corvex::TrafficController::CTrafficController* controller,
                         Corvex::Commands::CmdList* commandList,
                         Corvex::Interfaces::IController* recipient);

    void Execute() override;
    ITask* Clone() override;

    Corvex::Interfaces::IController* GetRecipient() const { return recipient; }

protected:
    Corvex::Commands::CmdList* commandList;
    Corvex::Interfaces::IController* recipient;
};

}  // namespace Corvex::Tasks
