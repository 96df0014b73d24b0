#pragma once

#include "mfd_module/mfd/CMFDControllerOperationsState.h"

// The radio stack powers up: after 2 s it tunes COM1 to the start-up controller and COM2 to the
// planet controller, after 5 s it moves on to Locating. A COM1 change while booting is the
// tuning's own and is ignored.
class CMFDControllerOpStateBoot final : public CMFDControllerOperationsState {
public:
    static CMFDControllerOpStateBoot* GetInstance();

    void Step(MFDController* controller, double simt) override;
    void GetStateName(char* buffer, int size) override;  // "Booting"

    bool IsTuned() const { return tuned; }

private:
    // Shared by every booting controller: cleared whenever one without contact is stepped, so the
    // search repeats each step past 2 s until a controller is found.
    bool tuned = false;
};
