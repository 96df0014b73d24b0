// A vessel's two displays in the simulator (docs/simulator.md, "Displays"): while the vessel has
// the focus they are the cockpit's left and right MFDs, otherwise external MFDs of the driver that
// stay with the vessel. A display shows one of the display module's modes or nothing.
//
// Which display-mode object the module made for which display is learnt when it is made: the
// module reports the opening of a display (its diagnostics) from inside the simulator's call that
// opens it, while Opening() names the display being opened. What the module then draws on that
// object is this display's picture.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Orbitersdk.h"
#include "sim/output/Screen.h"
#include "tests/orbiter/DrawnScreen.h"

namespace zsim::orbiter {

class Extern;  // an external MFD of the driver's

class VesselDisplays {
public:
    VesselDisplays(OBJHANDLE vessel, std::string name);
    ~VesselDisplays();
    VesselDisplays(const VesselDisplays&) = delete;
    VesselDisplays& operator=(const VesselDisplays&) = delete;

    // `display` is 1 or 2. Each answers whether the simulator took it.
    bool Open(int display, const std::string& mode, bool focus);
    void Close(int display, bool focus);
    bool Key(int display, int code, bool focus);
    bool Button(int display, int button, bool focus);
    const std::string& Mode(int display) const { return slots_[Index(display)].mode; }

    // The focus leaves the vessel: its open displays move from the cockpit to external MFDs. Call
    // before the simulator's focus changes, so the cockpit takes nothing along.
    void FocusLeaving();
    // The focus comes to the vessel: its external MFDs close, and once the simulator's focus is
    // here the cockpit MFDs open in the displays' modes.
    void FocusComing();
    void FocusCame();
    // Everything closed and let go, before the vessel is deleted.
    void CloseAll(bool focus);

    // What a display shows, from the module's last picture of it; none while it is closed or
    // nothing was drawn on it yet.
    std::optional<ScreenImage> Screen(int display, bool focus) const;

    // The module's reports (see above).
    static void ModeObjectMade(const void* object);
    void ModeObjectGone(const void* object);
    void Drawn(const void* object, DrawnFrame frame);
    // Size of external MFDs, in pixels (the cockpit's, once a cockpit MFD has been drawn).
    static void SetExternalSize(int width, int height);

private:
    struct Slot {
        std::string mode;              // empty: closed
        Extern* external = nullptr;    // while open without the focus
        const void* object = nullptr;  // the module's display-mode object shown
        std::optional<DrawnFrame> frame;
    };
    static std::size_t Index(int display) { return display == 2 ? 1 : 0; }
    bool OpenHere(Slot& slot, int display, bool focus);
    void CloseHere(Slot& slot, int display, bool focus);
    std::array<std::string, 12> Labels(const Slot& slot, int display, bool focus) const;

    OBJHANDLE vessel_;
    std::string name_;
    std::array<Slot, 2> slots_;

    static Slot* opening_;
    static int externalWidth_, externalHeight_;
};

// The display module's identifier of a mode by its name; 0 for none.
int ModeId(const std::string& name);

}  // namespace zsim::orbiter
