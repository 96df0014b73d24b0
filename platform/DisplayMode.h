// The display modes of the display module, in our own terms, and the seam to the host's display
// objects.
//
// A mode (the "Traffic Control" and "Comms Radio" modes) derives from DisplayMode and draws on a
// DisplayCanvas: text at a pixel position in a colour, lines, the host's title. The host never
// holds a mode directly. It holds the display object that the drawing kind linked into the module
// makes for it, which owns the mode and hands it the host's calls:
//
//   DisplayHostGdi.cpp        an MFD drawing on the display's device context (the stand-in host,
//                             and the official simulator's GDI displays)
//   DisplayHostSketchpad.cpp  an MFD2 drawing on the display's sketchpad (the simulator's Linux
//                             build, newer graphics clients of the official simulator, and the
//                             stand-in host)
//
// Both draw the same texts at the same positions in the same colours. Each module links exactly
// one of them; nothing else of the module knows which.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "OrbiterAPI.h"

class MFD;

// A colour as both surfaces take it: 0x00BBGGRR.
using DisplayColour = std::uint32_t;
constexpr DisplayColour DisplayRgb(int r, int g, int b) {
    return static_cast<DisplayColour>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}

// What a mode draws on during one Update. Positions are pixels from the top left.
class DisplayCanvas {
public:
    virtual ~DisplayCanvas() = default;

    // Identifies the surface drawn on, so a page can tell that it changed; null when the host
    // handed none, and then nothing is drawn.
    virtual const void* Surface() const = 0;
    // The character cell of the display font, pixels: average width and height.
    struct Cell {
        int width;
        int height;
    };
    virtual Cell CharacterCell() = 0;
    // `length` characters of `text` with their top left corner at (x, y).
    virtual void Text(int x, int y, const char* text, int length) = 0;
    virtual void SetTextColour(DisplayColour colour) = 0;
    // A line in the surface's current pen from (x1, y1) to (x2, y2).
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // The host's title at the top left.
    virtual void Title(const char* title) = 0;
    // Selects the host's display font 0 and pen 0 again.
    virtual void SelectDefaults() = 0;
};

class DisplayMode {
public:
    // The size of the display in pixels and its vessel (possibly null), as the host opens it.
    DisplayMode(int width, int height, VESSEL* vessel);
    virtual ~DisplayMode();

    DisplayMode(const DisplayMode&) = delete;
    DisplayMode& operator=(const DisplayMode&) = delete;

    // The host's calls, in the order of its display base class's slots.
    virtual void Update(DisplayCanvas& canvas) = 0;
    // key is a scan code (OAPI_KEY_*).
    virtual bool ConsumeKeyBuffered(int key);
    // Button bt: 0 to 5 the left column, 6 to 11 the right; event bit 0 is button-down.
    virtual bool ConsumeButton(int bt, int event);
    virtual const char* ButtonLabel(int bt);
    virtual int ButtonMenu(const MFDBUTTONMENU** menu) const;
    virtual void WriteStatus(FILEHANDLE scn) const;
    virtual void ReadStatus(FILEHANDLE scn);
    virtual void StoreStatus() const;
    virtual void RecallStatus();

    // Ask the host to redraw the display, or to read the button labels again. Nothing happens
    // while the mode is being made: the host takes its display object only afterwards.
    void InvalidateDisplay();
    void InvalidateButtons();

    int GetWidth() const { return W; }
    int GetHeight() const { return H; }
    VESSEL* GetVessel() const { return pV; }

    // The mode a host display object shows, or null when it shows none of ours (from any of our
    // modules: the test harness asks about the display module's).
    static DisplayMode* ShownBy(MFD* display);

protected:
    int W;
    int H;
    VESSEL* pV;

private:
    friend MFD* OpenHostDisplay(DisplayMode* mode);
    MFD* host = nullptr;  // the display object showing this mode; it owns the mode
};

// What each drawing kind's display object carries beside its SDK base class: the mode it shows,
// which it owns.
class HostedMode {
public:
    explicit HostedMode(DisplayMode* mode) : mode_(mode) {}
    virtual ~HostedMode();

    HostedMode(const HostedMode&) = delete;
    HostedMode& operator=(const HostedMode&) = delete;

    DisplayMode* Mode() const { return mode_.get(); }

private:
    std::unique_ptr<DisplayMode> mode_;
};

// Made by the linked drawing kind: the host's display object for `mode`, which takes the mode and
// destroys it with itself.
MFD* OpenHostDisplay(DisplayMode* mode);

// Makes a mode for a display of width × height pixels on `vessel` (null: nothing is opened).
using DisplayModeMaker = DisplayMode* (*)(int width, int height, VESSEL* vessel);

// The display object for a new mode made by `make`, or null.
MFD* OpenDisplayMode(DisplayModeMaker make, int width, int height, VESSEL* vessel);

// The message procedure of a display mode, in whichever shape the SDK gives procedures (see
// platform/SdkShapes.h). The display opened message is answered with the new display object: the
// official simulator sends OAPI_MSG_MFD_OPENEDEX with the display's MFDMODEOPENSPEC, and only when
// that is answered with 0 the older OAPI_MSG_MFD_OPENED with the size packed in wparam (width in
// the low, height in the high 16 bits); the simulator's Linux build sends OPENEDEX alone and
// uses the answer at once. Every other message is answered with 0.
template <typename Procedure>
struct DisplayModeProcedure;

template <typename Result, typename Message, typename Display, typename First, typename Second>
struct DisplayModeProcedure<Result (*)(Message, Display, First, Second)> {
    // The official SDK's OAPI_MSG_MFD_OPENED, which the Linux build's SDK does not have.
    static constexpr unsigned kOpenedMessage = 1;

    template <DisplayModeMaker Make>
    static Result Answer(Message msg, Display, First wparam, Second lparam) {
        auto* vessel = reinterpret_cast<VESSEL*>(lparam);
        MFD* shown = nullptr;
        if (msg == OAPI_MSG_MFD_OPENEDEX) {
            if (const auto* spec = reinterpret_cast<const MFDMODEOPENSPEC*>(wparam)) {
                shown = OpenDisplayMode(Make, spec->w, spec->h, vessel);
            }
        } else if constexpr (std::is_integral_v<First>) {
            if (static_cast<unsigned>(msg) == kOpenedMessage) {
                shown = OpenDisplayMode(Make, static_cast<int>(wparam & 0xFFFF),
                                        static_cast<int>((wparam >> 16) & 0xFFFF), vessel);
            }
        }
        return reinterpret_cast<Result>(shown);
    }
};

// Registers a display mode with the host under `name` (the host copies it) and the selection key
// `key` (a scan code); returns the host's mode identifier.
int RegisterDisplayMode(char* name, int key, decltype(MFDMODESPECEX::msgproc) procedure);
