/*
 * Builds and runs a pilot's contact call: the text is formatted into the command's own buffer, and
 * execution is handed to the controller that offered the command.
 */
#include "single_module/CTrafficCmdContact.h"

#include <cstdio>

#include "mfd_module/mfd/MFDController.h"
#include "single_module/CTrafficController.h"
#include "single_module/CommandText.h"

namespace {
constexpr int kNameSize = 19;
}

CTrafficCmdContact::CTrafficCmdContact()
    : CTrafficCommand("%s. This is %s.", "Contact Traffic Controller", "", "CNC") {}

const char* CTrafficCmdContact::GetMessage() {
    char name[kNameSize];
    BuildControllerName(controller, name, kNameSize);
    std::snprintf(text, sizeof text, messageTemplate, name, VesselNameOf(sender));
    return text;
}

// A sender that is not an MFDController reaches the handler as null; without an offering
// controller nothing happens.
void CTrafficCmdContact::Execute() {
    if (controller != nullptr) {
        controller->HandleContactRequest(dynamic_cast<MFDController*>(sender), this);
    }
}

CTrafficCommand* CTrafficCmdContact::Clone() {
    return CopyTo(new CTrafficCmdContact());
}
