/*
 * Lists the vessels within kShipListRange in the order NearestFirst returns and makes the one
 * under the cursor the display's highlighted vessel. ConsumeKey reads that highlight to open the
 * information page or to store the vessel as the controller's selection. Each draw rebuilds the
 * list and the highlight, so the keys act on the vessel last drawn under the cursor.
 */
#include "mfd_module/mfd/pages/CMFDPageShipList.h"

#include <cstdio>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/util/Text.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ShipListEntry.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/CMFDPageShipInformation.h"
#include "mfd_module/mfd/pages/DistanceList.h"

namespace {

// Built at compile time. The labels come from the separate kDistanceListLabels, so both tables
// have to agree button by button.
constexpr DistanceListMenu kMenu = MakeDistanceListMenu("Select ship");

}  // namespace

CMFDPageShipList::CMFDPageShipList(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Ship List", mfd, controller) {}

const char* CMFDPageShipList::ButtonLabel(int bt) {
    return PageTableLabel(kDistanceListLabels, bt);
}

int CMFDPageShipList::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu.data(), menu);
}

char CMFDPageShipList::ButtonToKey(int bt) {
    return PageTableKey(kMenu.data(), bt);
}

bool CMFDPageShipList::ConsumeKey(int key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    if (ConsumeListKey(key, cursor)) {
        return true;
    }
    switch (key) {
        case OAPI_KEY_I:
        case OAPI_KEY_S:
            // The information page takes its vessel from this highlight in its constructor and
            // would open empty without one.
            if (mfd->GetHighlightedVessel() != nullptr) {
                SwitchTo(mfd, new CMFDPageShipInformation(mfd, controller));
            }
            return true;
        case OAPI_KEY_RETURN:
            if (mfd->GetHighlightedVessel() != nullptr) {
                controller->SetSelectedVessel(mfd->GetHighlightedVessel());
                // A port index belongs to one vessel, so the port chosen earlier is dropped in
                // both the controller and the display before the main page opens.
                controller->SetSelectedDockingPort(-1);
                mfd->SetHighlightedDockingPort(-1);
                SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            }
            return true;
        default:
            return false;
    }
}

void CMFDPageShipList::DrawContent(int lastRow) {
    if (mfd == nullptr || controller == nullptr) {
        return;
    }
    const DisplayVariant::ShipColumns& columns = DisplayVariant::ShipListColumns();
    DrawText(1, 1, columns.header);
    DrawRule(2);

    const std::vector<ShipListEntry*> ships = NearestFirst(controller->GetShipList());

    // The cursor is bounded by every vessel known, the far ones included.
    const int count = static_cast<int>(ships.size());
    cursor.Clamp(lastRow - 1, count);

    // Cleared first, so that a cursor on no drawn row leaves no vessel for the keys to act on.
    mfd->SetHighlightedVessel(nullptr);
    int i = 0;
    for (const ShipListEntry* entry : ships) {
        if (i >= lastRow - 1) {
            break;
        }
        if (entry->distance > kShipListRange) {
            continue;
        }
        // Counts drawn rows only. Vessels out of range do not advance it, which keeps the rows
        // without gaps and in step with the cursor line.
        ++i;
        char name[32] = {};
        oapiGetObjectName(entry->vessel, name, sizeof(name) - 1);
        VESSEL* other = oapiGetVesselInterface(entry->vessel);
        const char* className = other != nullptr ? other->GetClassName() : nullptr;
        char distance[32] = {};
        FormatDistance(entry->distance, distance, sizeof(distance), 5);
        char line[100];
        // Each column width is passed twice, once to pad and once to cut, so long names cannot
        // shift the distance column. A missing class name prints as blanks.
        std::snprintf(line, sizeof(line), "%-*.*s %-*.*s %5s", columns.nameWidth, columns.nameWidth,
                      name, columns.classWidth, columns.classWidth, className ? className : "",
                      distance);
        // Row 1 holds the header, so vessel i goes on row i + 1; this is also why at most lastRow
        // - 1 vessels fit.
        if (DrawListLine(i + 1, cursor.IsOn(i), line)) {
            mfd->SetHighlightedVessel(entry->vessel);
        }
    }
    SetColour(kTextColour);
}
