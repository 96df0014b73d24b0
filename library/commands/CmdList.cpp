// The command list: executing it notes which generation the handler took, then hands it to
// ReceiveCommand.
#include "library/commands/CmdList.h"

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

CmdList::CmdList() : IControllerCommand(nullptr) {}

CmdList::~CmdList() {
    if (ownsEntries) {
        for (IControllerCommand* command : commands) {
            delete command;
        }
    }
}

void CmdList::Execute() {
    if (handler != nullptr) {
        // Noted before the handler copies the entries, so the record knows which of its
        // generations the pilot's display may still show.
        takenGeneration = generation;
        handler->ReceiveCommand(this);
    }
}

ITrafficCommand* CmdList::Clone() {
    auto* copy = new CmdList();
    CopyIdentityTo(copy);
    copy->ownsEntries = true;
    copy->commands.reserve(commands.size());
    for (IControllerCommand* command : commands) {
        if (command == nullptr) {
            continue;
        }
        ITrafficCommand* clone = command->Clone();
        if (auto* entry = dynamic_cast<IControllerCommand*>(clone)) {
            copy->commands.push_back(entry);
        } else {
            delete clone;
        }
    }
    return copy;
}

}  // namespace Corvex::Commands
