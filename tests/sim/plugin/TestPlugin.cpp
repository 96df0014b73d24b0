// A tiny plug-in for the host's tests: exports every callback and records each call in a log the
// test reads through `testPluginLog`; registers the display mode "Test Mode" (key T) that draws
// its vessel's name, the last key and a redraw count, and answers keys and buttons. It offers the
// diagnostics export too, and reports one made-up transmission per press of R on its display.
// ExitModule leaves an annotation reading "exit", which the host can still read after release.
// Its message procedure answers only the older display-opened message, as a plug-in written for
// an older simulator does, so the host's fall-back from OAPI_MSG_MFD_OPENEDEX is exercised.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "MFDAPI.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/util/Diagnostics.h"

namespace {

// Each entry ends in a semicolon, so a load followed by a sink reads "init;sink 1;". The text
// grows until InitModule or testPluginClearLog empties it.
std::string eventLog;
int modeId = 0;
NOTEHANDLE note = nullptr;
ZentrelDiagnostics sink{};
bool sinkInstalled = false;

// Does nothing unless a sink is installed and has a transmission callback, so a sink with only
// stateChanged hears nothing. The transmission goes out before the state change. Both events are
// locals passed by address, so those pointers are good only during the calls.
void Transmit(const char* text) {
    if (!sinkInstalled || sink.transmission == nullptr) {
        return;
    }
    // The count of 2 passed with the codes must match the length of this array.
    static const char* const codes[] = {"CNTC", "SOFF"};
    ZentrelTransmission event{
        oapiGetSimTime(), 200, "Alpha_TWR", "GL-01", "list", text, 1, 2, codes};
    sink.transmission(sink.context, &event);
    ZentrelStateChange change{oapiGetSimTime(), "GL-01", "Communicating"};
    if (sink.stateChanged != nullptr) {
        sink.stateChanged(sink.context, &change);
    }
}

void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...) {
    // An entry longer than 159 characters is cut short by vsnprintf; the semicolon is added
    // afterwards, so even a cut entry stays separated from the next.
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    eventLog += text;
    eventLog += ';';
}

// Only three entries are written out; the other nine are zero-initialised, yet ButtonMenu reports
// the full 12.
const MFDBUTTONMENU kMenu[12] = {
    {"Invalidate", nullptr, 'I'},
    {"Relabel", nullptr, 'B'},
    {"Annotate", nullptr, 'A'},
};

class TestMFD : public MFD {
public:
    TestMFD(DWORD w, DWORD h, VESSEL* vessel) : MFD(w, h, vessel) {
        Record("mfd-created %ux%u %s", w, h, vessel != nullptr ? vessel->GetName() : "(none)");
    }
    ~TestMFD() override { Record("mfd-destroyed"); }

    // Redraws are counted and shown on the display but not logged, so the log does not depend on
    // how often the host repaints. Rows are placed in multiples of the font height: the name at 2,
    // the counters at 3, the rule at 4.
    void Update(HDC hdc) override {
        ++updates_;
        Title(hdc, "Test Mode");
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        char text[64];
        std::snprintf(text, sizeof text, "Vessel %s", pV != nullptr ? pV->GetName() : "-");
        SetTextColor(hdc, RGB(255, 255, 0));
        TextOut(hdc, tm.tmAveCharWidth, 2 * tm.tmHeight, text, static_cast<int>(std::strlen(text)));
        std::snprintf(text, sizeof text, "Key %u Button %d Updates %d", lastKey_, lastButton_,
                      updates_);
        SetTextColor(hdc, RGB(192, 192, 192));
        TextOut(hdc, tm.tmAveCharWidth, 3 * tm.tmHeight, text, static_cast<int>(std::strlen(text)));
        MoveToEx(hdc, 0, 4 * tm.tmHeight, nullptr);
        LineTo(hdc, static_cast<int>(W), 4 * tm.tmHeight);
    }

    bool ConsumeKeyBuffered(DWORD key) override {
        lastKey_ = key;
        switch (key) {
            case OAPI_KEY_I:
                InvalidateDisplay();
                return true;
            case OAPI_KEY_B:
                relabelled_ = true;
                InvalidateButtons();
                return true;
            case OAPI_KEY_R:
                Transmit("Alpha_TWR - Roger GL-01.");
                return true;
            case OAPI_KEY_A:
                note = oapiCreateAnnotation(false, 0.75, VECTOR3{1, 1, 1});
                static char hello[] = "hello from the test mode";
                oapiAnnotationSetText(note, hello);
                return true;
            default:
                return false;
        }
    }

    bool ConsumeButton(int bt, int event) override {
        // Only events with the left-button-down bit count; others are refused without touching the
        // log or the last button.
        if ((event & PANEL_MOUSE_LBDOWN) == 0) {
            return false;
        }
        lastButton_ = bt;
        Record("button %d", bt);
        return true;
    }

    char* ButtonLabel(int bt) override {
        static char fresh[] = "NEW";
        static char invalidate[] = "INV";
        static char relabel[] = "LBL";
        static char end[] = "END";
        if (bt == 0) {
            return relabelled_ ? fresh : invalidate;
        }
        if (bt == 1) {
            return relabel;
        }
        return bt == 11 ? end : nullptr;
    }

    int ButtonMenu(const MFDBUTTONMENU** menu) const override {
        // A null pointer skips the table and still yields the count.
        if (menu != nullptr) {
            *menu = kMenu;
        }
        return 12;
    }

private:
    DWORD lastKey_ = 0;
    int lastButton_ = -1;
    int updates_ = 0;
    bool relabelled_ = false;
};

// Answers only the opening message and returns the new display object as an integer. The size
// comes packed in wparam, width in the low 16 bits and height in the next 16: 0x00C80100 gives 256
// by 200. The "opened display" entry precedes the constructor's "mfd-created".
OAPI_MSGTYPE TestModeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam) {
    if (msg != OAPI_MSG_MFD_OPENED) {
        return 0;
    }
    Record("opened display %u", mfd);
    auto* mode =
        new TestMFD(static_cast<DWORD>(wparam & 0xffff),
                    static_cast<DWORD>((wparam >> 16) & 0xffff), reinterpret_cast<VESSEL*>(lparam));
    return reinterpret_cast<OAPI_MSGTYPE>(mode);
}

}  // namespace

// The pointer leads into the log's own buffer, so the caller must copy the text before the next
// entry or clearing changes it.
DLLCLBK const char* testPluginLog() {
    return eventLog.c_str();
}
DLLCLBK void testPluginClearLog() {
    eventLog.clear();
}

// Copies the struct, so the caller's need not outlive the call, though whatever its context points
// to must. Null removes the sink and logs "sink 0".
DLLCLBK void zentrelSetDiagnostics(const ZentrelDiagnostics* newSink) {
    sinkInstalled = newSink != nullptr;
    sink = newSink != nullptr ? *newSink : ZentrelDiagnostics{};
    Record("sink %d", sinkInstalled ? 1 : 0);
}

DLLCLBK void InitModule(HINSTANCE) {
    // The library may stay mapped between tests of one process; every load starts afresh.
    eventLog.clear();
    sinkInstalled = false;
    Record("init");
    static char name[] = "Test Mode";
    MFDMODESPECEX spec{name, OAPI_KEY_T, nullptr, &TestModeProc};
    modeId = oapiRegisterMFDMode(spec);
}

DLLCLBK void ExitModule(HINSTANCE) {
    Record("exit");
    oapiUnregisterMFDMode(modeId);
    static char exitText[] = "exit";
    oapiAnnotationSetText(oapiCreateAnnotation(false, 1.0, VECTOR3{1, 1, 1}), exitText);
}

DLLCLBK void opcOpenRenderViewport(HWND, DWORD width, DWORD height, bool) {
    Record("open %ux%u", width, height);
}
DLLCLBK void opcCloseRenderViewport() {
    Record("close");
}

DLLCLBK void opcFocusChanged(OBJHANDLE gains, OBJHANDLE loses) {
    // A missing vessel keeps the dash: gaining GL-02 from nothing logs "focus GL-02<--".
    char a[32] = "-";
    char b[32] = "-";
    if (gains != nullptr) {
        oapiGetObjectName(gains, a, sizeof a);
    }
    if (loses != nullptr) {
        oapiGetObjectName(loses, b, sizeof b);
    }
    Record("focus %s<-%s", a, b);
}

DLLCLBK void opcTimeAccChanged(double newWarp, double oldWarp) {
    Record("warp %g<-%g", newWarp, oldWarp);
}
// Each step records the time it is passed and the clock's time (oapiGetSimTime) beside it.
DLLCLBK void opcPreStep(double simt, double, double) {
    Record("pre %.2f@%.2f", simt, oapiGetSimTime());
}
DLLCLBK void opcPostStep(double simt, double, double) {
    Record("post %.2f@%.2f", simt, oapiGetSimTime());
}
DLLCLBK void opcPause(bool pause) {
    Record("pause %d", pause ? 1 : 0);
}
