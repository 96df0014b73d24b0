#pragma once

#include "OrbiterAPI.h"

// One base of the vessel's surface reference on the MFD controller's base list. The list owns
// its entries.
struct BaseListEntry {
    OBJHANDLE base = nullptr;
    double distance = -1.0;  // metres; -1.0 until first computed
};
