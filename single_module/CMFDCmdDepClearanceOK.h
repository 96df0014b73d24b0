#pragma once

#include "single_module/CMFDCommand.h"

// The tower clears a vessel for departure to a base: "Departure Clearance to Bravo granted."
class CMFDCmdDepClearanceOK : public CMFDCommand {
public:
    CMFDCmdDepClearanceOK() : CMFDCommand("Departure Clearance to %s granted.") {}

    // With the base name read into 19 characters, or the refusal text when `base` is not a
    // surface base.
    const char* GetMessage() override;
};
