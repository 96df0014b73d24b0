/*
 * Provides the departure request, which needs a base and passes itself to its handler, if there is
 * one, when executed.
 */
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"

#include "library/interfaces/IController.h"

CmdBaseDepartureClearanceRequest::CmdBaseDepartureClearanceRequest()
    : IControllerCommand("%FM% - Request Clearance to %BS%.") {
    label = "Departure Clearance";
    labelSuffix = " to a Base.";
    code = "DCLR";
    needsBase = true;
}

void CmdBaseDepartureClearanceRequest::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

Corvex::Commands::ITrafficCommand* CmdBaseDepartureClearanceRequest::Clone() {
    auto* copy = new CmdBaseDepartureClearanceRequest();
    // The base is not copied here, while needsBase is already set by the constructor.
    CopyIdentityTo(copy);
    return copy;
}
