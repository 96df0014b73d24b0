// Message procedures of the two display modes, registered by the module's InitModule. For the
// host's display-opened message they create and return the mode object; otherwise they return 0.
#pragma once

#include "host/OrbiterAPI.h"

// "Traffic Control" (mfd/Zentrel.cpp).
OAPI_MSGTYPE TrafficControlModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
// "Comms Radio" (mfd/CCommsRadioMFD.cpp).
OAPI_MSGTYPE CommsRadioModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

// Registers "Traffic Control" (key 0x22) and then "Comms Radio" (key 0x13) with the host, and
// keeps the identifiers it returns; both builds of the display module do this in InitModule.
void RegisterDisplayModes();
// Hands both identifiers back, the traffic mode first (ExitModule).
void UnregisterDisplayModes();
