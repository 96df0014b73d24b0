// The envelope a radio transmission travels in through the mediator.
#pragma once

#include "library/commands/ICommsListenerCommand.h"

namespace Corvex::Commands {

class ITrafficCommand;

// The envelope of one transmission: who sent it, which listener it is for, the channel it was
// made on, and the command it carries. The envelope never owns its payload; executing it hands
// the payload on to the target's received queue, after which the listener destroys the envelope.
class ICommsCommand : public ICommsListenerCommand {
public:
    ICommsCommand(Corvex::CommsDevices::ICommsListener* source,
                  Corvex::CommsDevices::ICommsListener* target, int channel,
                  ITrafficCommand* payload);

    void Execute() override;  // target.QueueReceived(payload)

    Corvex::CommsDevices::ICommsListener* target;
    int channel;
    ITrafficCommand* payload;
};

}  // namespace Corvex::Commands
