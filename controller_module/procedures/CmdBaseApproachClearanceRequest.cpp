/*
 * Provides the approach request, which passes itself to its handler when executed and does nothing
 * without one.
 */
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"

#include "library/interfaces/IController.h"

CmdBaseApproachClearanceRequest::CmdBaseApproachClearanceRequest()
    : IControllerCommand("%FM% - Request Approach to %BS%.") {
    label = "Approach Clearance";
    labelSuffix = " to a Base.";
    code = "ACLR";
    needsBase = true;
}

void CmdBaseApproachClearanceRequest::Execute() {
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

Corvex::Commands::ITrafficCommand* CmdBaseApproachClearanceRequest::Clone() {
    auto* copy = new CmdBaseApproachClearanceRequest();
    CopyIdentityTo(copy);
    copy->base = base;
    copy->needsBase = needsBase;
    // Copied by value: a pad assigned to the original later does not reach this copy, and the
    // other way round.
    copy->assignedPad = assignedPad;
    return copy;
}
