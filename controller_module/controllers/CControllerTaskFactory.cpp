#include "controller_module/controllers/CControllerTaskFactory.h"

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

bool CControllerTaskFactory::IsContactRequest(IControllerCommand* request) {
    return dynamic_cast<CmdInitialiseContact*>(request) != nullptr ||
           dynamic_cast<CmdBreakContact*>(request) != nullptr;
}

Corvex::Tasks::ITask* CControllerTaskFactory::CreateContactTask(IControllerCommand* request,
                                                                double delay) const {
    if (dynamic_cast<CmdInitialiseContact*>(request) != nullptr) {
        return new Corvex::Tasks::CWaitTask(
            controller, new Corvex::Tasks::CTaskInitialiseContact(controller, request), delay);
    }
    if (dynamic_cast<CmdBreakContact*>(request) != nullptr) {
        return new Corvex::Tasks::CWaitTask(
            controller, new Corvex::Tasks::CTaskBreakContact(controller, request), delay);
    }
    return nullptr;
}

void CControllerTaskFactory::AppendHandOver(std::vector<IControllerCommand*>* commands,
                                            Corvex::Interfaces::ITrafficController* next) {
    if (commands == nullptr || next == nullptr) {
        return;
    }
    auto* com = new Corvex::Commands::CmdFrequencyChangeCOM(next->GetChannel());
    com->sender = next;
    commands->push_back(com);
    commands->push_back(Offered<CmdInitialiseContact>(next));
}

Corvex::Interfaces::ITrafficController* CControllerTaskFactory::ParentController() const {
    return controller != nullptr
               ? dynamic_cast<Corvex::Interfaces::ITrafficController*>(controller->GetParent())
               : nullptr;
}

}  // namespace Corvex::TrafficController
