// The transmission envelope: executing it queues its payload with the target listener.
#include "library/commands/ICommsCommand.h"

#include "library/comms/ICommsListener.h"

namespace Corvex::Commands {

ICommsCommand::ICommsCommand(Corvex::CommsDevices::ICommsListener* source,
                             Corvex::CommsDevices::ICommsListener* target, int channel,
                             ITrafficCommand* payload)
    : ICommsListenerCommand(source), target(target), channel(channel), payload(payload) {}

void ICommsCommand::Execute() {
    if (target != nullptr) {
        target->QueueReceived(payload);
    }
}

}  // namespace Corvex::Commands
