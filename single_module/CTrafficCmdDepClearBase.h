#pragma once

#include "single_module/CTrafficCommand.h"

// The pilot asks the tower for departure clearance to a base (the command names a base; the
// main page fills in the one selected on the base list).
class CTrafficCmdDepClearBase : public CTrafficCommand {
public:
    CTrafficCmdDepClearBase();

    // "Request Departure clearance to %s." with the base name read into 9 characters, or the
    // refusal text when `base` is not a surface base.
    const char* GetMessage() override;
    // The tower's departure handler; only a tower has one.
    void Execute() override;
    CTrafficCommand* Clone() override;
};
