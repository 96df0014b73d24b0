// The sign-off request: its fixed menu values; executing it hands it to the handler's
// ReceiveCommand.
#include "library/commands/CmdBreakContact.h"

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

CmdBreakContact::CmdBreakContact() : IControllerCommand("%TO% - %FM% signing off.") {
    label = "Sign Off";
    labelSuffix = "";
    code = "SO";
}

void CmdBreakContact::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

ITrafficCommand* CmdBreakContact::Clone() {
    auto* copy = new CmdBreakContact();
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
