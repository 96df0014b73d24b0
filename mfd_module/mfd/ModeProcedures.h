// The two display modes as the host sees them: their makers, their message procedures (in the
// shape the SDK gives procedures, platform/DisplayMode.h) and their registration, which both
// builds of the display module make in InitModule.
#pragma once

#include "OrbiterAPI.h"
#include "platform/DisplayMode.h"
#include "platform/SdkShapes.h"

// "Traffic Control" (mfd/Zentrel.cpp) and "Comms Radio" (mfd/CCommsRadioMFD.cpp) for a display of
// w × h pixels on `vessel`.
DisplayMode* MakeTrafficControlMode(int w, int h, VESSEL* vessel);
DisplayMode* MakeCommsRadioMode(int w, int h, VESSEL* vessel);

// For the host's display opened message, the new mode's display object (which the host then
// owns); 0 for any other message.
inline constexpr Sdk::ModeProcedure TrafficControlModeProc =
    &DisplayModeProcedure<Sdk::ModeProcedure>::Answer<&MakeTrafficControlMode>;
inline constexpr Sdk::ModeProcedure CommsRadioModeProc =
    &DisplayModeProcedure<Sdk::ModeProcedure>::Answer<&MakeCommsRadioMode>;

// Registers "Traffic Control" (key 0x22) and then "Comms Radio" (key 0x13) with the host, and
// keeps the identifiers it returns; both builds of the display module do this in InitModule.
void RegisterDisplayModes();
// Hands both identifiers back, the traffic mode first (ExitModule).
void UnregisterDisplayModes();
