/*
 * Formats the contact reply into the command's own buffer, which the next call overwrites.
 */
#include "single_module/CMFDCmdContactOK.h"

#include <cstdio>

#include "library/interfaces/IController.h"
#include "single_module/CommandText.h"

const char* CMFDCmdContactOK::GetMessage() {
    const char* controllerName = sender != nullptr ? sender->GetName() : nullptr;
    // A missing sender or name becomes an empty string, since %s must not receive null.
    std::snprintf(text, sizeof text, messageTemplate, VesselNameOf(recipient),
                  controllerName != nullptr ? controllerName : "");
    return text;
}
