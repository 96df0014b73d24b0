/*
 * Moves a powered-off MFD controller on to Boot when PowerOn is called, provided its vessel exists
 * and can take the input focus; otherwise the state stays as it is and a later call can try again.
 */
#include "mfd_module/mfd/CMFDControllerOpStateOff.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "mfd_module/mfd/CMFDControllerOpStateBoot.h"
#include "mfd_module/mfd/MFDController.h"

CMFDControllerOpStateOff* CMFDControllerOpStateOff::GetInstance() {
    static CMFDControllerOpStateOff instance;
    return &instance;
}

void CMFDControllerOpStateOff::PowerOn(MFDController* controller) {
    VESSEL* vessel = controller ? controller->GetVessel() : nullptr;
    if (vessel && vessel->GetEnableFocus()) {
        ChangeState(controller, CMFDControllerOpStateBoot::GetInstance());
    }
}

void CMFDControllerOpStateOff::GetStateName(char* buffer, int size) {
    WriteName("Off", buffer, size);
}
