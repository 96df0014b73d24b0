#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// A controller that has never been powered on. Only a display opening for the vessel moves it on.
class CMFDControllerOpStateOff final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateOff* GetInstance();

    void PowerOn(MFDController* controller) override;
    void GetStateName(char* buffer, int size) override;  // "Off"
};
