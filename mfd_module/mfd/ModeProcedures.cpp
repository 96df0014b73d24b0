#include "mfd_module/mfd/ModeProcedures.h"

namespace {

// Identifiers the host gave the two display modes; UnregisterDisplayModes hands them back.
int trafficControlMode = -1;
int commsRadioMode = -1;

// The SDK takes the names as char*; the host copies them.
char trafficControlName[] = "Traffic Control";
char commsRadioName[] = "Comms Radio";

}  // namespace

void RegisterDisplayModes() {
    trafficControlMode = RegisterDisplayMode(trafficControlName, 0x22, TrafficControlModeProc);
    commsRadioMode = RegisterDisplayMode(commsRadioName, 0x13, CommsRadioModeProc);
}

void UnregisterDisplayModes() {
    oapiUnregisterMFDMode(trafficControlMode);
    oapiUnregisterMFDMode(commsRadioMode);
    trafficControlMode = -1;
    commsRadioMode = -1;
}
