// Message procedures of the two display modes, registered by the module's InitModule. For the
// host's display-opened message they create and return the mode object; otherwise they return 0.
#pragma once

#include "host/OrbiterAPI.h"

// "Traffic Control" (mfd/Zentrel.cpp).
OAPI_MSGTYPE TrafficControlModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
// "Comms Radio" (mfd/CCommsRadioMFD.cpp).
OAPI_MSGTYPE CommsRadioModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
