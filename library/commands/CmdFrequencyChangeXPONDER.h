// The transponder frequency change command.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// Retunes the vessel's transponder. The pilot's display executes it at once on its own MFD
// controller instead of transmitting it; any other handler ignores it. One that arrives by radio
// is executed by the controller that takes it off its queue and stays its sender's
// (docs/ownership.md).
class CmdFrequencyChangeXPONDER : public IControllerCommand {
public:
    explicit CmdFrequencyChangeXPONDER(int channel);

    void Execute() override;
    ITrafficCommand* Clone() override;

    int channel;
};

}  // namespace Corvex::Commands
