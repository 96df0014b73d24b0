// The autopilot instruction command, recognised by the MFD controller.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// An autopilot instruction. The MFD controller recognises the type; no module of this system
// creates one, so it has no template.
class CmdAutopilot : public IControllerCommand {
public:
    CmdAutopilot();

    void Execute() override;
    ITrafficCommand* Clone() override;
};

}  // namespace Corvex::Commands
