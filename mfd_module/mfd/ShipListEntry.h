#pragma once

#include "OrbiterAPI.h"

// One other vessel on the MFD controller's ship list. The list owns its entries.
struct ShipListEntry {
    OBJHANDLE vessel = nullptr;
    double distance = -1.0;  // metres; -1.0 until first computed
};
