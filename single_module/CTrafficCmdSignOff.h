#pragma once

#include "single_module/CTrafficCommand.h"

// The pilot leaves the tower ("GL-01, Signing Off."); the tower drops the vessel's record.
class CTrafficCmdSignOff : public CTrafficCommand {
public:
    CTrafficCmdSignOff();

    const char* GetMessage() override;  // with the sender's vessel name
    void Execute() override;
    CTrafficCommand* Clone() override;
};
