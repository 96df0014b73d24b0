/*
 * Draws a vessel's COM radios, two text rows each, and turns key presses and button clicks into
 * channel steps on the vessel's MFD controller. Button clicks are translated to key codes and sent
 * through the key handler, so both inputs share one set of rules. The controller pointer is
 * fetched once in the constructor and checked through LiveController before each drawing, channel
 * step or status write. The channels live in the controller; the display itself keeps just the
 * selected radio and its layout sizes.
 */
#include "mfd_module/mfd/CCommsRadioMFD.h"

#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "library/comms/Channels.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/KeyTranslation.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "mfd_module/mfd/ReportedCanvas.h"

namespace {

constexpr int kButtonCount = 12;
constexpr int kRadioCount = 2;   // COM1 and COM2 can be selected
constexpr int kFineStep = 1;     // channels: 0.05 MHz
constexpr int kCoarseStep = 20;  // channels: 1.0 MHz
constexpr int kLineSize = 100;
constexpr int kNameTextSize = 32;  // a controller name right-aligned in 20 columns

constexpr DisplayColour kSelectedColour = DisplayRgb(255, 255, 0);
constexpr DisplayColour kRadioColour = DisplayRgb(0, 255, 0);

// Indexed like kButtonMenu: the label and the menu entry at the same position describe one button,
// so the two tables must be changed together.
const char* const kButtonLabels[kButtonCount] = {"SL-", "SL+", "<", "<<", ">", ">>",
                                                 "",    "",    "",  "",   "",  ""};

const MFDBUTTONMENU kButtonMenu[kButtonCount] = {
    {"Select radio", " (up)", ','},
    {"Select radio", " (down)", '.'},
    {"Decr Frequency", "(step 0.05)", '['},
    {"Decr Frequency", "(step 1.0)", '-'},
    {"Incr Frequency", "(step 0.05)", ']'},
    {"Incr Frequency", "(step 1.0)", '='},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
};

// The Traffic Control display's translation, except that this display binds neither Return nor
// the digits.
int ButtonCharToKey(char c) {
    // A zero key makes ConsumeButton report the press as not handled.
    if (c == '\r' || (c >= '0' && c <= '9')) {
        return 0;
    }
    return CharToKey(c);
}

Corvex::Interfaces::IMFDController* FindController(VESSEL* vessel) {
    if (!vessel) {
        return nullptr;
    }
    // Without a main controller the answer is null, the same as for a vessel that has no MFD
    // controller.
    Corvex::Interfaces::IMainController* main = DisplayVariant::MainController();
    return main != nullptr ? main->FindMFDController(vessel) : nullptr;
}

void DrawLine(DisplayCanvas& canvas, int x, int y, const char* text) {
    canvas.Text(x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

DisplayMode* MakeCommsRadioMode(int w, int h, VESSEL* vessel) {
    return new CCommsRadioMFD(w, h, vessel);
}

CCommsRadioMFD::CCommsRadioMFD(int w, int h, VESSEL* vessel)
    : DisplayMode(w, h, vessel), controller(nullptr), width(w), height(h) {
    ReportDisplayOpened(this, vessel, w, h);
    // Only looks the controller up: the radio stack exists once the Traffic Control display has
    // been opened for this vessel.
    controller = FindController(vessel);
}

Corvex::Interfaces::IMFDController* CCommsRadioMFD::LiveController() const {
    // A new run destroys the controllers of the last one while this display may stay open; the
    // pointer is used only while the registry still holds it for the vessel.
    return controller && FindController(pV) == controller ? controller : nullptr;
}

CCommsRadioMFD::~CCommsRadioMFD() {
    ReportDisplayClosed(this);
}

void CCommsRadioMFD::Update(DisplayCanvas& host) {
    ReportedCanvas canvas(host, this);
    const DisplayCanvas::Cell cell = canvas.CharacterCell();
    charWidth = cell.width;
    charHeight = cell.height;
    // A zero character cell gives zero columns instead of a division by zero.
    columns = charWidth > 0 ? width / charWidth : 0;
    rows = charHeight > 0 ? height / charHeight : 0;

    // Drawn ahead of the controller check, so a display without a controller still shows its
    // title.
    canvas.Title("COMM Reciever Stack");
    Corvex::Interfaces::IMFDController* live = LiveController();
    if (!live) {
        return;
    }
    Corvex::Interfaces::IMainController* main = live->GetMainController();
    const int count = live->GetRadioCount();
    for (int i = 1; i <= count; ++i) {
        const int channel = live->GetRadioChannel(i);
        const double frequency = Corvex::CommsDevices::ChannelToFrequency(channel);

        char controllerText[kNameTextSize];
        std::snprintf(controllerText, sizeof controllerText, "-----------");
        Corvex::Interfaces::ITrafficController* heard =
            main ? main->FindNearestControllerOnChannel(channel, pV) : nullptr;
        // The nearest controller on the channel can still be out of range; then the dashes stay
        // and no other controller is tried.
        if (heard && heard->IsInRange(pV)) {
            const char* name = heard->GetName();
            std::snprintf(controllerText, sizeof controllerText, "%20s", name ? name : "");
        }

        canvas.SetTextColour(i == selectedRadio ? kSelectedColour : kRadioColour);
        char line[kLineSize];
        std::snprintf(line, sizeof line, "COM%i: %3.2f MHz", i, frequency);
        // Radio i takes text rows 2i-1 and 2i: COM1 has rows 1 and 2, COM2 rows 3 and 4, which
        // leaves row 0 free.
        DrawLine(canvas, charWidth, (2 * i - 1) * charHeight, line);
        std::snprintf(line, sizeof line, "   %-40s", controllerText);
        DrawLine(canvas, charWidth, 2 * i * charHeight, line);
    }
}

bool CCommsRadioMFD::ConsumeKeyBuffered(int key) {
    switch (key) {
        case OAPI_KEY_COMMA:
            // The selection stops at either end instead of wrapping, and the key counts as handled
            // even when nothing moves.
            if (selectedRadio > 1) {
                --selectedRadio;
            }
            InvalidateDisplay();
            return true;
        case OAPI_KEY_PERIOD:
            if (selectedRadio < kRadioCount) {
                ++selectedRadio;
            }
            InvalidateDisplay();
            return true;
        case OAPI_KEY_LBRACKET:
            StepSelectedRadio(-kFineStep);
            return true;
        case OAPI_KEY_RBRACKET:
            StepSelectedRadio(kFineStep);
            return true;
        case OAPI_KEY_MINUS:
            StepSelectedRadio(-kCoarseStep);
            return true;
        case OAPI_KEY_EQUALS:
            StepSelectedRadio(kCoarseStep);
            return true;
        default:
            return false;
    }
}

// Passes the sum on unclamped: from channel 10 a coarse step down hands over -10. Without a live
// controller it does nothing, though the key handler still reports the key as handled.
void CCommsRadioMFD::StepSelectedRadio(int channels) {
    Corvex::Interfaces::IMFDController* live = LiveController();
    if (!live) {
        return;
    }
    // The radio's own channel rules wrap the result: below channel 0 to 640, past 640 to 0.
    const int channel = live->GetRadioChannel(selectedRadio) + channels;
    live->SetRadioChannel(selectedRadio, channel);
    InvalidateDisplay();
}

bool CCommsRadioMFD::ConsumeButton(int bt, int event) {
    // `event` is a bit mask, and just the left button going down acts, so holding the button does
    // not repeat the step.
    if (!(event & PANEL_MOUSE_LBDOWN) || bt < 0 || bt >= kButtonCount) {
        return false;
    }
    const char c = kButtonMenu[bt].selchar;
    // The blank buttons 6 to 11 have selection character 0 and stop here. The cast gives the same
    // result whether plain char is signed or unsigned.
    if (static_cast<signed char>(c) <= 0) {
        return false;
    }
    const int key = ButtonCharToKey(c);
    if (key == 0) {
        return false;
    }
    return ConsumeKeyBuffered(key);
}

const char* CCommsRadioMFD::ButtonLabel(int bt) {
    return bt >= 0 && bt < kButtonCount ? kButtonLabels[bt] : nullptr;
}

int CCommsRadioMFD::ButtonMenu(const MFDBUTTONMENU** menu) const {
    // A null `menu` asks for the count alone.
    if (menu) {
        *menu = kButtonMenu;
    }
    return kButtonCount;
}

void CCommsRadioMFD::WriteStatus(FILEHANDLE scn) const {
    DisplayVariant::WriteCommsRadioStatus(scn, LiveController());
}

// Nothing is restored, so the selection starts at COM1 in each new display.
void CCommsRadioMFD::ReadStatus(FILEHANDLE) {}
