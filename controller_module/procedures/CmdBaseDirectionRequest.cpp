/*
 * Provides the direction request, whose Execute leaves the answering to the handler and has no
 * effect while none is set.
 */
#include "controller_module/procedures/CmdBaseDirectionRequest.h"

#include "library/interfaces/IController.h"

CmdBaseDirectionRequest::CmdBaseDirectionRequest()
    : IControllerCommand("%FM% - Request direction to %BS%.") {
    label = "Direction Request";
    labelSuffix = " to a Base.";
    code = "RDIR";
    needsBase = true;
}

void CmdBaseDirectionRequest::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

Corvex::Commands::ITrafficCommand* CmdBaseDirectionRequest::Clone() {
    auto* copy = new CmdBaseDirectionRequest();
    // Carries over the identity only; texts and needsBase come from the constructor.
    CopyIdentityTo(copy);
    return copy;
}
