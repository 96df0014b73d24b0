#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// Nobody on COM1's channel; waits for the pilot to change COM1.
class CMFDControllerOpStateNoComms final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateNoComms* GetInstance();

    void Com1ChannelChanged(MFDController* controller) override;
    void GetStateName(char* buffer, int size) override;  // "No Communications"
};
