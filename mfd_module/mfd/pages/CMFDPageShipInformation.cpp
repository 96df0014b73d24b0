#include "mfd_module/mfd/pages/CMFDPageShipInformation.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/CMFDPageShipList.h"
#include "mfd_module/mfd/pages/NavReceivers.h"

namespace {

const char* const kLabels[kPageButtonCount] = {"",    "",    "", "",    "LIST", "MAIN",
                                               "SL-", "SL+", "", "NAV", "SET",  "SEL"};
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Ship List", nullptr, 'L'},
    {"Main", nullptr, 'M'},
    {"Select reciever", " (up)", ','},
    {"Select reciever", " (down)", '.'},
    {"", nullptr, 0},
    {"Select NAV", nullptr, 'N'},
    {"Set NAV Frequency", nullptr, 'U'},
    {"Select Port", nullptr, '\r'},
};

}  // namespace

CMFDPageShipInformation::CMFDPageShipInformation(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Ship Information", mfd, controller) {
    navReceiverCount = CountNavReceivers(controller != nullptr ? controller->GetVessel() : nullptr);
    selectedNavReceiver = navReceiverCount > 0 ? 0 : -1;
    if (mfd != nullptr) {
        shownVessel = mfd->GetHighlightedVessel();
    }
    // Kept beside the handle and dereferenced at every later draw, so the two have to be set and
    // cleared together.
    shownVesselInterface = shownVessel != nullptr ? oapiGetVesselInterface(shownVessel) : nullptr;
    WriteTexts();
}

void CMFDPageShipInformation::WriteTexts() {
    const char* name = shownVesselInterface != nullptr ? shownVesselInterface->GetName() : nullptr;
    const char* className =
        shownVesselInterface != nullptr ? shownVesselInterface->GetClassName() : nullptr;
    // The format pads and cuts to exactly 38 characters, so a missing name gives 38 blanks and the
    // columns keep their place.
    std::snprintf(shipNameText, sizeof(shipNameText), "%-38.38s", name != nullptr ? name : "");
    std::snprintf(classText, sizeof(classText), "%-38.38s", className != nullptr ? className : "");
}

void CMFDPageShipInformation::ForgetVessel(OBJHANDLE vessel) {
    // The null test matters once the vessel has been forgotten: shownVessel is then null and would
    // match a null argument.
    if (vessel == nullptr || shownVessel != vessel) {
        return;
    }
    shownVessel = nullptr;
    // Both pointers are cleared before WriteTexts runs, since it reads the name through the
    // interface whenever that is not null.
    shownVesselInterface = nullptr;
    cursor.Set(0);
    dockCount = 0;
    WriteTexts();
}

const char* CMFDPageShipInformation::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPageShipInformation::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPageShipInformation::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

// Returns null for no line, a line past the last port, or a port without a dock handle or
// transmitter, and callers show such a row with dashes.
NAVHANDLE CMFDPageShipInformation::TransmitterOfLine(int line) const {
    if (shownVesselInterface == nullptr || line < 1) {
        return nullptr;
    }
    if (line == 1) {
        return shownVesselInterface->GetTransponder();
    }
    const auto port = static_cast<unsigned>(line - 2);
    if (port >= shownVesselInterface->DockCount()) {
        return nullptr;
    }
    DOCKHANDLE dock = shownVesselInterface->GetDockHandle(port);
    return dock != nullptr ? shownVesselInterface->GetIDS(dock) : nullptr;
}

bool CMFDPageShipInformation::ConsumeKey(int key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    if (ConsumeListKey(key, cursor)) {
        return true;
    }
    switch (key) {
        case OAPI_KEY_N:
            selectedNavReceiver = NextNavReceiver(selectedNavReceiver, navReceiverCount);
            mfd->InvalidateDisplay();
            return true;
        case OAPI_KEY_U: {
            // With the cursor on no line the transmitter passed is null; a redraw follows only if
            // the call returns true.
            if (TuneNavReceiver(controller->GetVessel(), selectedNavReceiver,
                                TransmitterOfLine(cursor.Line()))) {
                mfd->InvalidateDisplay();
            }
            return true;
        }
        case OAPI_KEY_RETURN:
            // Only a docking port can be selected; the transponder line highlights no port.
            if (mfd->GetHighlightedDockingPort() != -1) {
                // The port index means something only together with its vessel, so both are
                // stored, and before the main page reads the selected vessel's name.
                controller->SetSelectedVessel(mfd->GetHighlightedVessel());
                controller->SetSelectedDockingPort(mfd->GetHighlightedDockingPort());
                SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            }
            return true;
        case OAPI_KEY_L:
            SwitchTo(mfd, new CMFDPageShipList(mfd, controller));
            return true;
        default:
            return false;
    }
}

void CMFDPageShipInformation::DrawContent(int lastRow) {
    if (mfd == nullptr || controller == nullptr) {
        return;
    }
    // Read again at each draw, so the list follows a change in the number of docks.
    dockCount =
        shownVesselInterface != nullptr ? static_cast<int>(shownVesselInterface->DockCount()) : 0;
    const int pageSize = lastRow - 10;

    char line[100];
    SetColour(kNameColour);
    std::snprintf(line, sizeof(line), "Ship  : %-38s", shipNameText);
    DrawText(1, 1, line);
    SetColour(kTextColour);
    FormatNavReceiverHeading(line, sizeof(line), controller->GetVessel(), navReceiverCount,
                             selectedNavReceiver);
    DrawTextRight(1, line);

    std::snprintf(line, sizeof(line), "Class : %-38s", classText);
    DrawText(1, 2, line);
    DrawText(1, 4, "Frequencies:");
    DrawText(1, 5, "   Type            Freq    In Range");
    DrawRule(6);

    cursor.Clamp(pageSize, dockCount + 1);

    // Stays -1 when the cursor is on the transponder or on no line, which makes the Return key do
    // nothing.
    mfd->SetHighlightedDockingPort(-1);
    // The list does not scroll. With lastRow 18 there are 8 lines: the transponder and up to seven
    // ports.
    for (int k = 1; k <= dockCount + 1 && k <= pageSize; ++k) {
        NAVHANDLE nav = TransmitterOfLine(k);
        if (k == 1) {
            if (nav != nullptr) {
                DisplayVariant::FormatTransponderRow(line, sizeof(line), oapiGetNavFreq(nav),
                                                     controller->IsNavInRange(nav) ? "Y" : "N");
            } else {
                std::snprintf(line, sizeof(line), "Transponder        ------  -");
            }
        } else {
            char frequency[32];
            const char* inRange = "-";
            if (nav != nullptr) {
                std::snprintf(frequency, sizeof(frequency), "%3.2f", oapiGetNavFreq(nav));
                inRange = controller->IsNavInRange(nav) ? "Y" : "N";
            } else {
                std::snprintf(frequency, sizeof(frequency), "------");
            }
            DisplayVariant::FormatDockingPortRow(line, sizeof(line), k - 1, frequency, inRange);
        }
        // The drawing call has to stay first in the condition: with k >= 2 in front, the
        // transponder row would be skipped and never drawn.
        if (DrawListLine(k + 5, cursor.IsOn(k), line) && k >= 2) {
            mfd->SetHighlightedDockingPort(k - 2);
        }
    }
    SetColour(kTextColour);
}
