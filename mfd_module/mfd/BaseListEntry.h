#pragma once

#include "OrbiterAPI.h"
#include "library/util/Geometry.h"

// One base of the vessel's surface reference on the MFD controller's base list. The list owns
// its entries.
struct BaseListEntry {
    OBJHANDLE base = nullptr;
    double distance = -1.0;  // metres; -1.0 until first computed
    // The base's place on its body, read when the entry is made: a base never moves on its body
    // (its position is part of its configuration; the host has no call that moves it).
    SurfacePoint point{0.0, 0.0, 0.0};
};
