/*
 * Draws three controller lines for one base and tunes a radio to the controller under the cursor.
 * The base is read from the display once, in the constructor, while the controllers are looked up
 * again at each draw. DrawContent clears the highlighted controller and clamps the cursor, then
 * DrawControllerLine records the controller on the cursor's line. ConsumeKey tunes to that record,
 * so a key press acts on what the last draw found.
 */
#include "mfd_module/mfd/pages/CMFDPageBaseInformation.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/comms/Channels.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBaseList.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/CMFDPagePadList.h"

using Corvex::Interfaces::ITrafficController;

namespace {

const char* const kLabels[kPageButtonCount] = {"VTOL", "",    "", "", "LIST", "MAIN",
                                               "SL-",  "SL+", "", "", "COM",  "SET"};
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"VTOL list", nullptr, 'V'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Base List", nullptr, 'L'},
    {"Main", nullptr, 'M'},
    {"Select reciever", " (up)", ','},
    {"Select reciever", " (down)", '.'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Select COMMS", nullptr, 'S'},
    {"Set COMMS Frequency", nullptr, 'U'},
};

}  // namespace

CMFDPageBaseInformation::CMFDPageBaseInformation(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Base Information", mfd, controller) {
    // Without a highlighted base the page still opens, with a null base and empty name and
    // location texts.
    if (mfd != nullptr && mfd->GetHighlightedBase() != nullptr) {
        base = mfd->GetHighlightedBase();
        // Passing one byte less than the buffer holds keeps the last zero of the initialised array
        // as terminator, even for a name that fills the rest.
        oapiGetObjectName(base, baseName, sizeof(baseName) - 1);
        std::snprintf(locationText, sizeof(locationText), "Location: ");
    }
}

const char* CMFDPageBaseInformation::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPageBaseInformation::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPageBaseInformation::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

bool CMFDPageBaseInformation::ConsumeKey(int key) {
    if (mfd == nullptr || controller == nullptr) {
        return false;
    }
    // The shared list keys are tried first, so the switch below never sees the comma, period or M
    // key.
    if (ConsumeListKey(key, cursor)) {
        return true;
    }
    switch (key) {
        case OAPI_KEY_S:
            // Radios are numbered from 1. With two radios the selection runs 1, 2, and the next
            // step to 3 wraps back to 1.
            selectedRadio += 1;
            if (selectedRadio > radioCount) {
                selectedRadio = 1;
            }
            mfd->InvalidateDisplay();
            return true;
        case OAPI_KEY_U:
            // Null before the first draw, with the cursor on no line, or on a line whose
            // controller was not found. The key then changes nothing but still counts as handled.
            if (highlightedController != nullptr) {
                controller->SetRadioChannel(selectedRadio, highlightedController->GetChannel());
                mfd->InvalidateDisplay();
            }
            return true;
        case OAPI_KEY_L:
            SwitchTo(mfd, new CMFDPageBaseList(mfd, controller));
            return true;
        case OAPI_KEY_V:
            SwitchTo(mfd, new CMFDPagePadList(mfd, controller));
            return true;
        default:
            return false;
    }
}

// `format` is used as a printf format and must contain exactly one string conversion, which
// receives the frequency text. A frequency of 128.5 becomes "128.50" and fills the six places of
// %6s, so the range letter appended afterwards stays in its column. `missing` is printed as plain
// text.
void CMFDPageBaseInformation::DrawControllerLine(int n, ITrafficController* shown,
                                                 const char* format, const char* missing) {
    char line[128];
    if (shown != nullptr) {
        char frequency[32];
        std::snprintf(frequency, sizeof(frequency), "%3.2f",
                      Corvex::CommsDevices::ChannelToFrequency(shown->GetChannel()));
        char text[100];
        std::snprintf(text, sizeof(text), format, frequency);
        VESSEL* vessel = controller->GetVessel();
        // Without a vessel the range cannot be asked for, and the line shows N.
        std::snprintf(line, sizeof(line), "%s%s", text,
                      vessel != nullptr && shown->IsInRange(vessel) ? "Y" : "N");
    } else {
        std::snprintf(line, sizeof(line), "%s", missing);
    }
    // A line without a controller can be highlighted too; it records null, which turns the U key
    // into a no-op.
    if (DrawListLine(n + 5, cursor.IsOn(n), line)) {
        highlightedController = shown;
    }
}

void CMFDPageBaseInformation::DrawContent(int) {
    if (controller == nullptr) {
        return;
    }
    SetColour(kNameColour);
    DrawText(1, 1, baseName);
    SetColour(kTextColour);
    DrawText(1, 2, locationText);

    char heading[100];
    if (selectedRadio > 0) {
        char frequency[32];
        std::snprintf(frequency, sizeof(frequency), "%3.2f",
                      controller->GetRadioFrequency(selectedRadio));
        std::snprintf(heading, sizeof(heading), "COMMS%i %6s", selectedRadio, frequency);
    } else {
        std::snprintf(heading, sizeof(heading), "COMMS N/A");
    }
    DrawTextRight(1, heading);

    DrawText(1, 4, "Traffic Controllers:");
    DrawText(1, 5, "   Controller      Freq    In Range");
    DrawRule(6);

    // Cleared before the lines are drawn, so that a cursor on no line cannot leave the pointer of
    // an earlier draw behind for the U key.
    highlightedController = nullptr;
    cursor.Clamp(3, 3);  // three controller lines

    VESSEL* vessel = controller->GetVessel();
    DrawControllerLine(1, controller->FindBaseController(base), "   Tower           %6s     ",
                       "   Tower           ------     -    ");
    DrawControllerLine(2, controller->FindGroundController(base), "   Ground          %6s     ",
                       "   Ground          ------     -    ");
    // The planet controller is looked up by the body the vessel refers to, not by the page's base,
    // so this line can change while the base stays the same.
    DrawControllerLine(
        3, controller->FindPlanetController(vessel != nullptr ? vessel->GetSurfaceRef() : nullptr),
        "   Planet          %6s     ", "   Planet          ------     -    ");
    SetColour(kTextColour);
}
