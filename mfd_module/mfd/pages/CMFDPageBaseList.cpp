/*
 * Lists the bases by distance and turns the one under the cursor into the display's highlighted
 * base. DrawContent sets that highlight at each draw, and ConsumeKey reads it to open the
 * information page or to store the base as the controller's selection. The keys therefore depend
 * on a draw having run first, and without a highlight they are handled but change nothing.
 */
#include "mfd_module/mfd/pages/CMFDPageBaseList.h"

#include <cstdio>
#include <vector>

#include "OrbiterAPI.h"
#include "library/util/Text.h"
#include "mfd_module/mfd/BaseListEntry.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBaseInformation.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/DistanceList.h"

namespace {

constexpr DistanceListMenu kMenu = MakeDistanceListMenu("Select base");

}  // namespace

CMFDPageBaseList::CMFDPageBaseList(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Base List", mfd, controller) {}

const char* CMFDPageBaseList::ButtonLabel(int bt) {
    return PageTableLabel(kDistanceListLabels, bt);
}

int CMFDPageBaseList::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu.data(), menu);
}

char CMFDPageBaseList::ButtonToKey(int bt) {
    return PageTableKey(kMenu.data(), bt);
}

bool CMFDPageBaseList::ConsumeKey(int key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    if (ConsumeListKey(key, cursor)) {
        return true;
    }
    switch (key) {
        case OAPI_KEY_I:
            if (mfd->GetHighlightedBase() != nullptr) {
                // The new page reads the highlighted base in its constructor, so the highlight
                // must still be set here.
                SwitchTo(mfd, new CMFDPageBaseInformation(mfd, controller));
            }
            return true;
        case OAPI_KEY_RETURN:
            if (mfd->GetHighlightedBase() != nullptr) {
                controller->SetSelectedBase(mfd->GetHighlightedBase());
                // A pad number only has meaning for its own base, so choosing a base this way
                // resets both the selected and the highlighted pad to -1.
                controller->SetSelectedPad(-1);
                mfd->SetHighlightedPad(-1);
                SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            }
            return true;
        case OAPI_KEY_S:
            // The pad chosen earlier stays selected.
            if (mfd->GetHighlightedBase() != nullptr) {
                controller->SetSelectedBase(mfd->GetHighlightedBase());
                SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            }
            return true;
        case OAPI_KEY_SLASH:
            return true;
        default:
            return false;
    }
}

void CMFDPageBaseList::DrawContent(int lastRow) {
    if (mfd == nullptr || controller == nullptr) {
        return;
    }
    DrawText(1, 1, "BASE                           DIST");
    DrawRule(2);

    const std::vector<BaseListEntry*> bases = NearestFirst(controller->GetBaseList());

    const int count = static_cast<int>(bases.size());
    // Entries start at row 2, below the heading, so lastRow - 1 of them fit: with lastRow 20,
    // entries 1 to 19 fill rows 2 to 20. The cursor is clamped before the loop compares it with
    // the lines.
    cursor.Clamp(lastRow - 1, count);

    // Reset first, so an empty list or a cursor on no line leaves no base highlighted from an
    // earlier draw.
    mfd->SetHighlightedBase(nullptr);
    for (int i = 1; i <= count && i <= lastRow - 1; ++i) {
        const BaseListEntry* entry = bases[static_cast<size_t>(i - 1)];
        char name[29] = {};
        oapiGetObjectName(entry->base, name, 28);
        char distance[32] = {};
        FormatDistance(entry->distance, distance, sizeof(distance), 5);
        char line[100];
        std::snprintf(line, sizeof(line), "%-28s %5s", name, distance);
        if (DrawListLine(i + 1, cursor.IsOn(i), line)) {
            mfd->SetHighlightedBase(entry->base);
        }
    }
    SetColour(kTextColour);
}
