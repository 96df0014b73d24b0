// The sign-on request ("CNTC") a pilot sends to a controller.
#pragma once

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// The pilot's first call to a controller; the controller answers with a sign-on.
class CmdInitialiseContact : public IControllerCommand {
public:
    CmdInitialiseContact();

    void Execute() override;
    ITrafficCommand* Clone() override;
};

}  // namespace Corvex::Commands
