// The sign-on request: its fixed menu values; executing it hands it to the handler's
// ReceiveCommand.
#include "library/commands/CmdInitialiseContact.h"

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

CmdInitialiseContact::CmdInitialiseContact() : IControllerCommand("%TO% - This is %FM%") {
    label = "Contact Controller";
    labelSuffix = "";
    code = "CNTC";
}

void CmdInitialiseContact::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

ITrafficCommand* CmdInitialiseContact::Clone() {
    auto* copy = new CmdInitialiseContact();
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
