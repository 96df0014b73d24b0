// The base of commands that a radio listener executes (the transmission envelope).
#pragma once

#include "library/commands/ICommand.h"

namespace Corvex::CommsDevices {
class ICommsListener;
}

namespace Corvex::Commands {

// Something a radio listener executes; `source` is the listener that made the transmission.
class ICommsListenerCommand : public ICommand {
public:
    explicit ICommsListenerCommand(Corvex::CommsDevices::ICommsListener* source) : source(source) {}

    Corvex::CommsDevices::ICommsListener* source;
};

}  // namespace Corvex::Commands
