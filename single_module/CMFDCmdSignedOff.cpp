/*
 * Formats the sign-off reply from the sender and recipient set at the time of the call.
 */
#include "single_module/CMFDCmdSignedOff.h"

#include <cstdio>

#include "library/interfaces/IController.h"
#include "single_module/CommandText.h"

const char* CMFDCmdSignedOff::GetMessage() {
    const char* controllerName = sender != nullptr ? sender->GetName() : nullptr;
    // The template names the controller first, the reverse of the contact reply.
    std::snprintf(text, sizeof text, messageTemplate,
                  controllerName != nullptr ? controllerName : "", VesselNameOf(recipient));
    return text;
}
