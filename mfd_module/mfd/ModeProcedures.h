// Message procedures of the two display modes, registered by the module's InitModule. For the
// host's display-opened message they create and return the mode object; otherwise they return 0.
#pragma once

#include "host/OrbiterAPI.h"

// What both procedures do: for the display-opened message, a new `Mode` for the display's size
// (width in the low 16 bits of `wparam`, height in the next 16) and the vessel in `lparam`, which
// the host then owns; 0 for any other message.
template <typename Mode>
OAPI_MSGTYPE OpenModeOnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != OAPI_MSG_MFD_OPENED) {
        return 0;
    }
    const auto w = static_cast<DWORD>(wparam & 0xFFFF);
    const auto h = static_cast<DWORD>((wparam >> 16) & 0xFFFF);
    return reinterpret_cast<OAPI_MSGTYPE>(new Mode(w, h, reinterpret_cast<VESSEL*>(lparam)));
}

// "Traffic Control" (mfd/Zentrel.cpp).
OAPI_MSGTYPE TrafficControlModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
// "Comms Radio" (mfd/CCommsRadioMFD.cpp).
OAPI_MSGTYPE CommsRadioModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

// Registers "Traffic Control" (key 0x22) and then "Comms Radio" (key 0x13) with the host, and
// keeps the identifiers it returns; both builds of the display module do this in InitModule.
void RegisterDisplayModes();
// Hands both identifiers back, the traffic mode first (ExitModule).
void UnregisterDisplayModes();
