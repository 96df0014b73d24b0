#pragma once

#include "single_module/CMFDCommand.h"

// The tower's answer to a contact: "GL-01 This is Alpha_TWR. Roger."
class CMFDCmdContactOK : public CMFDCommand {
public:
    CMFDCmdContactOK() : CMFDCommand("%s This is %s. Roger.") {}

    const char* GetMessage() override;  // the recipient's vessel name, the sender's name
};
