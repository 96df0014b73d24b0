#pragma once

#include "single_module/CTrafficCommand.h"

// The pilot's call to a tower ("Alpha_TWR. This is GL-01."); the tower's contact handler answers.
class CTrafficCmdContact : public CTrafficCommand {
public:
    CTrafficCmdContact();

    // The offering controller's name (built into 19 characters) and the sender's vessel name.
    const char* GetMessage() override;
    void Execute() override;
    CTrafficCommand* Clone() override;
};
