// What the two distance lists (bases and ships) share: their entries nearest first and their
// button tables, which differ only in the name of the item the cursor selects.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "mfd_module/mfd/pages/CMFDPageBase.h"

// A copy of the list sorted by distance, nearest first.
template <typename Entry>
std::vector<Entry*> NearestFirst(std::vector<Entry*> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->distance < b->distance; });
    return entries;
}

inline constexpr const char* kDistanceListLabels[kPageButtonCount] = {
    "", "", "", "", "", "MAIN", "SL-", "SL+", "", "", "INFO", "SEL"};

using DistanceListMenu = std::array<MFDBUTTONMENU, kPageButtonCount>;

// The menu of a distance list whose cursor buttons select `item` ("Select base").
constexpr DistanceListMenu MakeDistanceListMenu(const char* item) {
    return {{
        {"", nullptr, 0},
        {"", nullptr, 0},
        {"", nullptr, 0},
        {"", nullptr, 0},
        {"", nullptr, 0},
        {"Main", nullptr, 'M'},
        {item, " (up)", ','},
        {item, " (down)", '.'},
        {"", nullptr, 0},
        {"", nullptr, 0},
        {"Info", nullptr, 'I'},
        {"Select", nullptr, '\r'},
    }};
}
