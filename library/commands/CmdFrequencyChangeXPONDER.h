// The transponder frequency change command.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// Retunes the vessel's transponder. The pilot's display executes it at once on its own MFD
// controller instead of transmitting it; any other handler ignores it. Execute calls nobody back:
// one that arrives by radio is destroyed by the controller that took it off its queue.
class CmdFrequencyChangeXPONDER : public IControllerCommand {
public:
    explicit CmdFrequencyChangeXPONDER(int channel);

    void Execute() override;
    ITrafficCommand* Clone() override;

    int channel;
};

}  // namespace Corvex::Commands
