#include "mfd_module/mfd/pages/CMFDPageBaseList.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/Keys.h"
#include "library/util/Text.h"
#include "mfd_module/mfd/BaseListEntry.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBaseInformation.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"

namespace {

const char* const kLabels[kPageButtonCount] = {"",    "",    "", "", "",     "MAIN",
                                               "SL-", "SL+", "", "", "INFO", "SEL"};
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Main", nullptr, 'M'},
    {"Select base", " (up)", ','},
    {"Select base", " (down)", '.'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Info", nullptr, 'I'},
    {"Select", nullptr, '\r'},
};

}  // namespace

CMFDPageBaseList::CMFDPageBaseList(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Base List", mfd, controller) {}

const char* CMFDPageBaseList::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPageBaseList::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPageBaseList::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

bool CMFDPageBaseList::ConsumeKey(DWORD key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    switch (key) {
        case OAPI_KEY_COMMA:
            return MoveCursor(cursor, -1);
        case OAPI_KEY_PERIOD:
            return MoveCursor(cursor, +1);
        case OAPI_KEY_I:
            if (mfd->GetHighlightedBase() != nullptr) {
                SwitchTo(mfd, new CMFDPageBaseInformation(mfd, controller));
            }
            return true;
        case OAPI_KEY_RETURN:
            if (mfd->GetHighlightedBase() != nullptr) {
                controller->SetSelectedBase(mfd->GetHighlightedBase());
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
        case OAPI_KEY_M:
            SwitchTo(mfd, new CMFDPageMain(mfd, controller));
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

    std::vector<BaseListEntry*> bases = controller->GetBaseList();
    std::sort(bases.begin(), bases.end(), [](const BaseListEntry* a, const BaseListEntry* b) {
        return a->distance < b->distance;
    });

    const int count = static_cast<int>(bases.size());
    if (cursor < 0) {
        cursor = 0;
    }
    if (cursor > lastRow - 1) {
        cursor = lastRow - 1;
    }
    if (cursor > count) {
        cursor = count;
    }

    mfd->SetHighlightedBase(nullptr);
    for (int i = 1; i <= count && i <= lastRow - 1; ++i) {
        const BaseListEntry* entry = bases[static_cast<size_t>(i - 1)];
        char name[29] = {};
        oapiGetObjectName(entry->base, name, 28);
        char distance[32] = {};
        FormatDistance(entry->distance, distance, sizeof(distance), 5);
        char line[100];
        std::snprintf(line, sizeof(line), "%-28s %5s", name, distance);
        if (i == cursor) {
            SetColour(kHighlightColour);
            mfd->SetHighlightedBase(entry->base);
        } else {
            SetColour(kListColour);
        }
        DrawText(1, i + 1, line);
    }
    SetColour(kTextColour);
}
