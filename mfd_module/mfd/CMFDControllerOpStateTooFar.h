#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// A controller is on COM1's channel but out of range; waits for the pilot to change COM1. Shows
// the same name as Locating.
class CMFDControllerOpStateTooFar final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateTooFar* GetInstance();

    void Com1ChannelChanged(MFDController* controller) override;
    void GetStateName(char* buffer, int size) override;  // "Locating"
};
