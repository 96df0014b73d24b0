// The autopilot instruction: its fixed menu values, and Execute and Clone.
#include "library/commands/CmdAutopilot.h"

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

CmdAutopilot::CmdAutopilot() : IControllerCommand(nullptr) {
    label = "Autopilot";
    labelSuffix = "";
    code = "AP";
}

void CmdAutopilot::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

ITrafficCommand* CmdAutopilot::Clone() {
    auto* copy = new CmdAutopilot();
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
