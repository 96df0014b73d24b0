// The objects behind the opaque handles of host/OrbiterAPI.h and host/WinApi.h.
//
// The SDK's handles are untyped pointers (void*); the host hands modules pointers to these bases
// as handles, and the world keeps a registry of the live ones and checks every handle a module
// passes back against it before using it, so a null, stale or made-up handle is answered with
// null, zero or false instead of being followed. A device context (HDC) is a pointer to HDC__,
// as <windows.h> declares it; the stand-in completes that type.
#pragma once

#include "OrbiterAPI.h"

struct OrbiterObject {
    explicit OrbiterObject(int type) : objectType(type) {}
    virtual ~OrbiterObject() = default;
    OrbiterObject(const OrbiterObject&) = delete;
    OrbiterObject& operator=(const OrbiterObject&) = delete;

    const int objectType;  // OBJTP_PLANET, OBJTP_SURFBASE or OBJTP_VESSEL
};

struct OrbiterNav {
    OrbiterNav() = default;
    virtual ~OrbiterNav() = default;
    OrbiterNav(const OrbiterNav&) = delete;
    OrbiterNav& operator=(const OrbiterNav&) = delete;
};

struct OrbiterDock {
    OrbiterDock() = default;
    virtual ~OrbiterDock() = default;
    OrbiterDock(const OrbiterDock&) = delete;
    OrbiterDock& operator=(const OrbiterDock&) = delete;
};

struct OrbiterNote {
    OrbiterNote() = default;
    virtual ~OrbiterNote() = default;
    OrbiterNote(const OrbiterNote&) = delete;
    OrbiterNote& operator=(const OrbiterNote&) = delete;
};

struct HDC__ {
    HDC__() = default;
    virtual ~HDC__() = default;
    HDC__(const HDC__&) = delete;
    HDC__& operator=(const HDC__&) = delete;
};
