#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// 3 s after entering, looks for the nearest controller on COM1's channel: none gives NoComms, one
// in range becomes the contact (Comms), one out of range gives TooFar.
class CMFDControllerOpStateLocating final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateLocating* GetInstance();

    void Step(MFDController* controller, double simt) override;
    void Com1ChannelChanged(MFDController* controller) override;
    void GetStateName(char* buffer, int size) override;  // "Locating"
};
