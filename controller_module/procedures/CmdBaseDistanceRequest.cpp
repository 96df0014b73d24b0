/*
 * Provides the distance request, which is delivered to its handler on Execute and goes nowhere if
 * the handler is null.
 */
#include "controller_module/procedures/CmdBaseDistanceRequest.h"

#include "library/interfaces/IController.h"

CmdBaseDistanceRequest::CmdBaseDistanceRequest()
    : IControllerCommand("%FM% - Request distance to %BS%.") {
    label = "Distance Request";
    labelSuffix = " to a Base.";
    code = "RDIS";
    needsBase = true;
}

void CmdBaseDistanceRequest::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

Corvex::Commands::ITrafficCommand* CmdBaseDistanceRequest::Clone() {
    auto* copy = new CmdBaseDistanceRequest();
    // The new object already has its texts and needsBase, so just the identity is added.
    CopyIdentityTo(copy);
    return copy;
}
