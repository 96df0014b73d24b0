#pragma once

#include "single_module/CMFDCommand.h"

// The tower's answer to a sign-off: "Alpha_TWR Roger. Signed Off GL-01."
class CMFDCmdSignedOff : public CMFDCommand {
public:
    CMFDCmdSignedOff() : CMFDCommand("%s Roger. Signed Off %s.") {}

    const char* GetMessage() override;  // the sender's name, the recipient's vessel name
};
