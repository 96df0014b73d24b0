#include "mfd_module/mfd/ModeProcedures.h"

namespace {

// Identifiers the host gave the two display modes; UnregisterDisplayModes hands them back.
int trafficControlMode = -1;
int commsRadioMode = -1;

}  // namespace

void RegisterDisplayModes() {
    MFDMODESPEC trafficControl{"Traffic Control", 0x22, TrafficControlModeProc};
    trafficControlMode = oapiRegisterMFDMode(trafficControl);
    MFDMODESPEC commsRadio{"Comms Radio", 0x13, CommsRadioModeProc};
    commsRadioMode = oapiRegisterMFDMode(commsRadio);
}

void UnregisterDisplayModes() {
    oapiUnregisterMFDMode(trafficControlMode);
    oapiUnregisterMFDMode(commsRadioMode);
    trafficControlMode = -1;
    commsRadioMode = -1;
}
