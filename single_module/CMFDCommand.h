// A traffic controller's reply to a vessel: `sender` is the controller, `recipient` the vessel's
// MFD controller.
#pragma once

#include "OrbiterAPI.h"
#include "single_module/CActionCommand.h"

class CMFDCommand : public CActionCommand {
public:
    explicit CMFDCommand(const char* messageTemplate) : CActionCommand(messageTemplate) {}

    OBJHANDLE base = nullptr;  // the cleared base of a departure clearance
    char text[kActionTextSize] = {};
};
