/*
 * Asks a tower for clearance to the surface base stored in the command, which has to be set before
 * the text is built or the request executed.
 */
#include "single_module/CTrafficCmdDepClearBase.h"

#include <cstdio>

#include "mfd_module/mfd/MFDController.h"
#include "single_module/CTrafficControllerBase.h"
#include "single_module/CommandText.h"

namespace {
constexpr int kBaseNameSize = 9;
}

CTrafficCmdDepClearBase::CTrafficCmdDepClearBase()
    : CTrafficCommand("Request Departure Clearance.", "Departure Clearance", " to Base", "DClB") {
    needsBase = true;
}

const char* CTrafficCmdDepClearBase::GetMessage() {
    char name[kBaseNameSize];
    if (ReadSurfaceBaseName(base, name, kBaseNameSize)) {
        std::snprintf(text, sizeof text, "Request Departure clearance to %s.", name);
    } else {
        std::snprintf(text, sizeof text, "Not a valid base. Clearance denied.");
    }
    return text;
}

void CTrafficCmdDepClearBase::Execute() {
    // Only CTrafficControllerBase declares a departure handler, so the cast selects towers; for a
    // null, planet or ground controller it gives null and the request ends without effect.
    if (auto* tower = dynamic_cast<CTrafficControllerBase*>(controller)) {
        tower->HandleDepartureRequest(dynamic_cast<MFDController*>(sender), this);
    }
}

CTrafficCommand* CTrafficCmdDepClearBase::Clone() {
    return CopyTo(new CTrafficCmdDepClearBase());
}
