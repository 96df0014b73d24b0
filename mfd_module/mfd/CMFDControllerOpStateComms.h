#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// In contact: offers "Contact Controller" while nothing else is offered, and drops the contact
// when the vessel leaves its range.
class CMFDControllerOpStateComms final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateComms* GetInstance();

    void Step(MFDController* controller, double simt) override;
    void Com1ChannelChanged(MFDController* controller) override;
    void GetStateName(char* buffer, int size) override;  // "Communicating"
};
