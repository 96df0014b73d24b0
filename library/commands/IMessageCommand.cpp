// Radio text: executing it hands it to the handler's ReceiveMessage.
#include "library/commands/IMessageCommand.h"

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

IMessageCommand::IMessageCommand(const char* text) : IControllerCommand(text) {}

void IMessageCommand::Execute() {
    if (handler != nullptr) {
        handler->ReceiveMessage(this);
    }
}

ITrafficCommand* IMessageCommand::Clone() {
    auto* copy = new IMessageCommand(nullptr);
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
