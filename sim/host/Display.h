// One of a vessel's two multi-function displays.
//
// A display is opened on a registered mode by name: the host calls the mode's message procedure
// with OAPI_MSG_MFD_OPENEDEX (wparam = the display's MFDMODEOPENSPEC, lparam = the VESSEL*) and,
// when that is answered with 0, with OAPI_MSG_MFD_OPENED (wparam = width | height << 16), and
// keeps the MFD object it returns until the display is closed, which destroys that object. An
// MFD2 draws on a sketchpad over the display's surface (sim/SurfaceSketchpad.h), any other MFD on
// the surface as its device context; both reach the same cells. While open, the
// display redraws when the mode invalidates it and when its refresh interval has passed (the
// simulation's display pass, after the modules' step callbacks); keys and button presses go to
// the mode at once. Button labels and menus are read again after the mode asks for it
// (InvalidateButtons), at the end of the host call during which it asked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MFDAPI.h"
#include "sim/host/DrawingSurface.h"

namespace zsim {

class Vessel;
class World;

struct MenuEntry {
    std::string line1;
    std::string line2;
    char selchar = 0;
};

class Display {
public:
    static constexpr int kDefaultSize = 400;
    static constexpr int kButtonCount = 12;

    Display(World& world, Vessel& vessel, int index);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Vessel& GetVessel() const { return *vessel_; }
    int Index() const { return index_; }  // 0 left, 1 right

    // Opens the display on a mode (closing the current one first). `recall` calls the new mode
    // object's RecallStatus after creation, as the host does when it re-creates a display after a
    // view change. False, with a reason in LastError(), when the mode is unknown or its procedure
    // returns no object.
    bool Open(std::string_view modeName, bool recall = false);
    bool OpenByKey(DWORD key, bool recall = false);
    // Destroys the mode object; `store` calls its StoreStatus first (view change).
    void Close(bool store = false);
    bool IsOpen() const { return mfd_ != nullptr; }
    const std::string& ModeName() const { return modeName_; }
    int ModeId() const { return modeId_; }
    MFD* Mode() const { return mfd_; }
    const std::string& LastError() const { return lastError_; }

    // Size in pixels; takes effect at the next Open.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Key press (an OAPI_KEY_* code); the mode's answer.
    bool PressKey(DWORD key);
    // Button 0 to 11 with the given event bits (left button down by default).
    bool PressButton(int button, int event = PANEL_MOUSE_LBDOWN);

    // Asked by the mode (MFD::InvalidateDisplay, MFD::InvalidateButtons).
    void Invalidate() { invalid_ = true; }
    void InvalidateButtons() { buttonsInvalid_ = true; }
    bool IsInvalid() const { return invalid_; }

    // Redraws now: clears the surface, calls the mode's Update, reads the labels if asked.
    void Redraw();
    // Redraws when invalidated or when the refresh interval has passed since the last redraw.
    bool RedrawIfDue(double simt);
    void SetRefreshInterval(double seconds) { refreshInterval_ = seconds; }
    double RefreshInterval() const { return refreshInterval_; }
    int RedrawCount() const { return redrawCount_; }
    // Counts the changes to the mode name and the button labels (the surface counts its own).
    std::uint64_t Version() const { return version_; }
    double LastRedrawTime() const { return lastRedraw_; }

    const DrawingSurface& Surface() const { return surface_; }
    // Labels as last read; "" for a button without label.
    const std::array<std::string, kButtonCount>& ButtonLabels() const { return labels_; }
    const std::vector<MenuEntry>& ButtonMenu() const { return menu_; }
    // Reads labels and menu from the mode now.
    void RefreshButtons();

private:
    World* world_;
    Vessel* vessel_;
    int index_;
    // What the display pass asks of every display in every step, side by side: a crowd's
    // displays are many and mostly not due.
    MFD* mfd_ = nullptr;
    bool invalid_ = false;
    bool buttonsInvalid_ = false;
    double refreshInterval_ = 1.0;
    double lastRedraw_ = 0.0;
    MFD2* mfd2_ = nullptr;  // mfd_ when it draws on a sketchpad
    int width_ = kDefaultSize;
    int height_ = kDefaultSize;
    std::string modeName_;
    int modeId_ = 0;
    std::string lastError_;
    DrawingSurface surface_;
    int redrawCount_ = 0;
    std::uint64_t version_ = 0;
    std::array<std::string, kButtonCount> labels_;
    std::vector<MenuEntry> menu_;

    void AfterModeCall();
};

}  // namespace zsim
