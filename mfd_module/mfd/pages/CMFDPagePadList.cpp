/*
 * Shows the pads of one base a window at a time and lets the pilot tune a receiver to a pad or
 * select it. The constructor binds the base and reads its pad count. DrawContent sets the window
 * size, walks the visible pads and publishes the one under the cursor as the display's highlighted
 * pad. The tune and select keys read that value back, so they act on what the last draw
 * highlighted.
 */
#include "mfd_module/mfd/pages/CMFDPagePadList.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBaseInformation.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/NavReceivers.h"

namespace {

// More receivers than any vessel carries; ends the count should a vessel report one for every
// index.

const char* const kLabels[kPageButtonCount] = {"PG-", "PG+", "", "",    "BASE", "MAIN",
                                               "SL-", "SL+", "", "NAV", "SET",  "SEL"};
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"Select page", " (up)", '['},
    {"Select page", " (down)", ']'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Base", nullptr, 'B'},
    {"Main", nullptr, 'M'},
    {"Select pad", " (up)", ','},
    {"Select pad", " (down)", '.'},
    {"", nullptr, 0},
    {"Select NAV", nullptr, 'N'},
    {"Set NAV frequency", nullptr, 'U'},
    {"Select Pad", nullptr, '\r'},
};

// What oapiGetBasePadStatus reports.
constexpr int kPadFree = 0;
constexpr int kPadOccupied = 1;
constexpr int kPadCleared = 2;

// Gives "N/A" when the query itself fails and an empty text for a status outside the three known
// values.
const char* PadStatusText(OBJHANDLE base, int pad) {
    int status = -1;
    if (!oapiGetBasePadStatus(base, pad, &status)) {
        return "N/A";
    }
    switch (status) {
        case kPadFree:
            return "free";
        case kPadOccupied:
            return "occuppied";
        case kPadCleared:
            return "cleared";
        default:
            return "";
    }
}

}  // namespace

CMFDPagePadList::CMFDPagePadList(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("VTOL Information", mfd, controller) {
    VESSEL* vessel = controller != nullptr ? controller->GetVessel() : nullptr;
    navReceiverCount = CountNavReceivers(vessel);
    // Index 0 is valid only with at least one receiver; -1 stands for none.
    selectedNavReceiver = navReceiverCount > 0 ? 0 : -1;
    // Without a highlighted base, base stays null and padCount 0, so the drawing loop never asks
    // for a pad.
    if (mfd != nullptr && mfd->GetHighlightedBase() != nullptr) {
        base = mfd->GetHighlightedBase();
        // One byte larger than the size passed on, and zeroed, so the text is terminated even if
        // the call fills all 24 characters. The copy then cuts it to 23.
        char name[sizeof(baseName) + 1] = {};
        oapiGetObjectName(base, name, static_cast<int>(sizeof(baseName)));
        std::snprintf(baseName, sizeof(baseName), "%s", name);
        padCount = static_cast<int>(oapiGetBasePadCount(base));
    }
}

const char* CMFDPagePadList::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPagePadList::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPagePadList::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

bool CMFDPagePadList::ConsumeKey(int key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    if (ConsumeListKey(key, cursor)) {
        return true;
    }
    switch (key) {
        case OAPI_KEY_LBRACKET:
            // A new window highlights nothing until the cursor moves again.
            if (firstPad - pageSize > 0) {
                // The tested value is the new start, so firstPad cannot drop below 1 here: 9 - 8 =
                // 1 passes, 1 - 8 does not.
                firstPad -= pageSize;
                cursor.Set(-1);
            }
            mfd->InvalidateDisplay();
            return true;
        case OAPI_KEY_RBRACKET:
            // With 20 pads and 8 lines the window starts at 1, 9 and 17; 17 + 8 = 25 is past the
            // last pad and is refused.
            if (firstPad + pageSize <= padCount) {
                firstPad += pageSize;
                cursor.Set(-1);
            }
            mfd->InvalidateDisplay();
            return true;
        case OAPI_KEY_N:
            selectedNavReceiver = NextNavReceiver(selectedNavReceiver, navReceiverCount);
            mfd->InvalidateDisplay();
            return true;
        case OAPI_KEY_U: {
            const int pad = mfd->GetHighlightedPad();
            // With no pad highlighted a null handle is passed on, and the display is redrawn only
            // if the call returns true.
            NAVHANDLE nav = pad >= 0 && base != nullptr ? oapiGetBasePadNav(base, pad) : nullptr;
            if (TuneNavReceiver(controller->GetVessel(), selectedNavReceiver, nav)) {
                mfd->InvalidateDisplay();
            }
            return true;
        }
        case OAPI_KEY_RETURN:
            if (mfd->GetHighlightedPad() != -1) {
                // Base and pad are stored before the main page is constructed, because its
                // constructor copies the selected base's name.
                controller->SetSelectedBase(mfd->GetHighlightedBase());
                controller->SetSelectedPad(mfd->GetHighlightedPad());
                SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            }
            return true;
        case OAPI_KEY_B:
            SwitchTo(mfd, new CMFDPageBaseInformation(mfd, controller));
            return true;
        default:
            return false;
    }
}

void CMFDPagePadList::DrawContent(int lastRow) {
    if (mfd == nullptr || controller == nullptr) {
        return;
    }
    // For example, lastRow 18 gives 8 pad lines. The paging keys use this value until the next
    // draw.
    pageSize = lastRow - 10;

    SetColour(kNameColour);
    DrawText(1, 1, baseName);
    SetColour(kTextColour);
    char heading[100];
    FormatNavReceiverHeading(heading, sizeof(heading), controller->GetVessel(), navReceiverCount,
                             selectedNavReceiver);
    DrawTextRight(1, heading);

    DrawText(1, 2, "   Pad   ILS    Status             ");
    DrawRule(3);

    cursor.Clamp(pageSize, padCount);
    if (firstPad < 1) {
        firstPad = 1;
    }
    // Applied after the lower bound, so a base without pads ends at 0, not 1.
    if (firstPad > padCount) {
        firstPad = padCount;
    }

    // Cleared before the walk, so that a cursor on no visible line leaves no pad for the tune and
    // select keys.
    mfd->SetHighlightedPad(-1);
    int k = 0;
    // A base without pads leaves firstPad at 0: the walk starts at pad 0 and ends at once.
    for (int p = firstPad > 0 ? firstPad - 1 : 0; p < padCount && k < pageSize; ++p) {
        ++k;
        char ils[32];
        NAVHANDLE nav = oapiGetBasePadNav(base, p);
        if (nav != nullptr) {
            std::snprintf(ils, sizeof(ils), "%3.2f", oapiGetNavFreq(nav));
        } else {
            std::snprintf(ils, sizeof(ils), "------");
        }
        char line[100];
        // The API counts pads from 0, the page from 1: with firstPad 9 the first line has k = 1
        // and p = 8 and prints 9.
        std::snprintf(line, sizeof(line), "    %2i  %6s  %-18s", p + 1, ils,
                      PadStatusText(base, p));
        if (DrawListLine(k + 2, cursor.IsOn(k), line)) {
            // Publishes the pad's index within the base, not its line in the window.
            mfd->SetHighlightedPad(p);
        }
    }
    SetColour(kTextColour);
}
