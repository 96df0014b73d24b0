#pragma once

#include "OrbiterAPI.h"

// One other vessel on the MFD controller's ship list. The list owns its entries.
struct ShipListEntry {
    OBJHANDLE vessel = nullptr;
    double distance = -1.0;  // metres; -1.0 until first computed
    // The square of the distance at the list's rebuild, while its root is still to be taken;
    // negative once `distance` holds it.
    double squared = -1.0;
};
