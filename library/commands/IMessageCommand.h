// Radio text: replies and overheard copies.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// Plain radio text: a controller's reply, or a copy of a transmission overheard on the channel
// (those have no sender, and no recipient unless the text was meant for the listener's owner).
// Executing it hands it to the handler's
// ReceiveMessage, which is its last user.
class IMessageCommand : public IControllerCommand {
public:
    explicit IMessageCommand(const char* text);

    void Execute() override;
    ITrafficCommand* Clone() override;
};

}  // namespace Corvex::Commands
