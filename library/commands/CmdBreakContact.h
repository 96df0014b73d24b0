// The sign-off request ("SO") a pilot sends to a controller.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// The pilot signs off from the controller.
class CmdBreakContact : public IControllerCommand {
public:
    CmdBreakContact();

    void Execute() override;
    ITrafficCommand* Clone() override;
};

}  // namespace Corvex::Commands
