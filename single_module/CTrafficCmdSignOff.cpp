/*
 * Words a pilot's sign-off with the sender's vessel name and, when executed, passes itself to the
 * offering controller, whose handler does the rest.
 */
#include "single_module/CTrafficCmdSignOff.h"

#include <cstdio>

#include "mfd_module/mfd/MFDController.h"
#include "single_module/CTrafficController.h"
#include "single_module/CommandText.h"

CTrafficCmdSignOff::CTrafficCmdSignOff()
    : CTrafficCommand("%s, Signing Off.", "Sign Off", "", "SO") {}

const char* CTrafficCmdSignOff::GetMessage() {
    std::snprintf(text, sizeof text, messageTemplate, VesselNameOf(sender));
    return text;
}

// Without an offering controller the call does nothing.
void CTrafficCmdSignOff::Execute() {
    if (controller != nullptr) {
        controller->HandleSignOffRequest(dynamic_cast<MFDController*>(sender), this);
    }
}

CTrafficCommand* CTrafficCmdSignOff::Clone() {
    return CopyTo(new CTrafficCmdSignOff());
}
