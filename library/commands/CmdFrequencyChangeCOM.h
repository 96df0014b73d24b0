// The COM1 frequency change ("SCOM") a controller offers in a command list.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// Retunes the vessel's COM1 radio. The pilot's display executes it at once on its own MFD
// controller instead of transmitting it; any other handler ignores it. One that arrives by radio
// is executed by the controller that takes it off its queue and stays its sender's
// (docs/ownership.md).
class CmdFrequencyChangeCOM : public IControllerCommand {
public:
    explicit CmdFrequencyChangeCOM(int channel);

    void Execute() override;
    ITrafficCommand* Clone() override;

    int channel;
};

}  // namespace Corvex::Commands
