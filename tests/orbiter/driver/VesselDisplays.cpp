/*
 * Keeps two display slots per vessel and carries each one between a cockpit MFD and an external
 * MFD as the focus moves. A slot's mode is the lasting record of what is open, while its object
 * and frame belong to one opening and are dropped at each reopening. OpenHere and CloseHere do the
 * simulator's part and leave the mode alone, so the focus methods can close a display in one place
 * and reopen it in the other. The caller passes the focus state in, and it must match where the
 * slot is open at that moment.
 */
#include "tests/orbiter/driver/VesselDisplays.h"

#include <vector>

namespace zsim::orbiter {

// An external MFD that stays with its vessel whatever has the focus.
class Extern : public ExternMFD {
public:
    explicit Extern(const MFDSPEC& spec) : ExternMFD(spec) {}
    void clbkFocusChanged(OBJHANDLE) override {}
};

namespace {

// Six buttons a side, spaced by integer division of the height: 256 pixels give a first offset of
// 42 and a spacing of 36.
MFDSPEC ExternalSpec(int width, int height) {
    MFDSPEC spec;
    spec.pos = {0, 0, width, height};
    spec.nbt_left = spec.nbt_right = 6;
    spec.bt_yofs = height / 6;
    spec.bt_ydist = height / 7;
    return spec;
}

MfdId Cockpit(int display) {
    return MfdId(display == 2 ? MFD_RIGHT : MFD_LEFT);
}

}  // namespace

// Shared by all instances because a report of a new object names no vessel. It is null except
// during the opening call in OpenHere, so objects made at other times are ignored.
VesselDisplays::Slot* VesselDisplays::opening_ = nullptr;
int VesselDisplays::externalWidth_ = 256;
int VesselDisplays::externalHeight_ = 256;

int ModeId(const std::string& name) {
    // The simulator's call takes a non-const char pointer, hence the writable, null-terminated
    // copy.
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    const int id = oapiGetMFDModeSpecEx(text.data());
    return id > 0 ? id : 0;
}

VesselDisplays::VesselDisplays(OBJHANDLE vessel, std::string name)
    : vessel_(vessel), name_(std::move(name)) {}

VesselDisplays::~VesselDisplays() {
    // Only external MFDs are released here; a display still open in the cockpit stays there unless
    // CloseAll ran first.
    for (Slot& slot : slots_) {
        if (slot.external)
            oapiUnregisterExternMFD(slot.external);  // deletes it
    }
}

// Takes effect for external MFDs created afterwards; one already registered keeps the size it was
// made with.
void VesselDisplays::SetExternalSize(int width, int height) {
    externalWidth_ = width;
    externalHeight_ = height;
}

void VesselDisplays::ModeObjectMade(const void* object) {
    if (opening_)
        opening_->object = object;
}

void VesselDisplays::ModeObjectGone(const void* object) {
    // The mode stays set, so a later Open with the same mode sees the missing object and opens the
    // display again.
    for (Slot& slot : slots_) {
        if (slot.object == object) {
            slot.object = nullptr;
            slot.frame.reset();
        }
    }
}

// Pictures are matched by object alone, so one from an object that neither slot holds is dropped.
void VesselDisplays::Drawn(const void* object, DrawnFrame frame) {
    for (Slot& slot : slots_) {
        if (slot.object == object)
            slot.frame = std::move(frame);
    }
}

bool VesselDisplays::OpenHere(Slot& slot, int display, bool focus) {
    const int id = ModeId(slot.mode);
    if (id == 0)
        return false;
    // Cleared before the call, since the new object is reported from inside it and clearing
    // afterwards would lose that report.
    slot.object = nullptr;
    slot.frame.reset();
    opening_ = &slot;
    if (focus) {
        oapiOpenMFD(id, Cockpit(display));
    } else {
        // An external MFD already there is reused, so changing the mode without the focus only
        // sets the new mode on it.
        if (!slot.external) {
            const MFDSPEC spec = ExternalSpec(externalWidth_, externalHeight_);
            slot.external = new Extern(spec);
            slot.external->SetVessel(vessel_);
            oapiRegisterExternMFD(slot.external, spec);
        }
        slot.external->SetMode(id);
    }
    opening_ = nullptr;
    // Success means the module reported an object during the call, not merely that the simulator
    // was asked.
    return slot.object != nullptr;
}

void VesselDisplays::CloseHere(Slot& slot, int display, bool focus) {
    if (focus) {
        oapiOpenMFD(MFD_NONE, Cockpit(display));
    } else if (slot.external) {
        oapiUnregisterExternMFD(slot.external);
        slot.external = nullptr;
    }
    slot.object = nullptr;
    slot.frame.reset();
}

bool VesselDisplays::Open(int display, const std::string& mode, bool focus) {
    Slot& slot = slots_[Index(display)];
    // Asking again for the mode already showing keeps its object and last picture.
    if (slot.mode == mode && slot.object)
        return true;
    slot.mode = mode;
    return OpenHere(slot, display, focus);
}

void VesselDisplays::Close(int display, bool focus) {
    Slot& slot = slots_[Index(display)];
    if (slot.mode.empty())
        return;
    CloseHere(slot, display, focus);
    slot.mode.clear();
}

bool VesselDisplays::Key(int display, int code, bool focus) {
    Slot& slot = slots_[Index(display)];
    if (slot.mode.empty())
        return false;
    if (focus)
        return oapiSendMFDKey(Cockpit(display), code) != 0;
    return slot.external && slot.external->SendKey(code);
}

bool VesselDisplays::Button(int display, int button, bool focus) {
    Slot& slot = slots_[Index(display)];
    if (slot.mode.empty())
        return false;
    if (focus)
        return oapiProcessMFDButton(Cockpit(display), button, PANEL_MOUSE_LBDOWN);
    if (!slot.external)
        return false;
    // An external MFD repeats a pressed button every frame until it is let go.
    const bool taken = slot.external->ProcessButton(button, PANEL_MOUSE_LBDOWN);
    slot.external->ProcessButton(button, PANEL_MOUSE_LBUP);
    return taken;
}

void VesselDisplays::FocusLeaving() {
    for (int display = 1; display <= 2; ++display) {
        Slot& slot = slots_[Index(display)];
        if (slot.mode.empty())
            continue;
        // The cockpit side is closed first, because CloseHere clears the object and frame that
        // OpenHere then fills for the external MFD.
        CloseHere(slot, display, true);
        OpenHere(slot, display, false);
    }
}

void VesselDisplays::FocusComing() {
    for (int display = 1; display <= 2; ++display) {
        Slot& slot = slots_[Index(display)];
        if (!slot.mode.empty())
            CloseHere(slot, display, false);
    }
}

void VesselDisplays::FocusCame() {
    for (int display = 1; display <= 2; ++display) {
        Slot& slot = slots_[Index(display)];
        if (!slot.mode.empty())
            OpenHere(slot, display, true);
    }
}

void VesselDisplays::CloseAll(bool focus) {
    for (int display = 1; display <= 2; ++display)
        Close(display, focus);
}

std::array<std::string, 12> VesselDisplays::Labels(const Slot& slot, int display,
                                                   bool focus) const {
    std::array<std::string, 12> labels;
    // Buttons 0 to 5 and 6 to 11 are the two columns of six; a missing label becomes an empty
    // string.
    for (int bt = 0; bt < 12; ++bt) {
        const char* label = focus ? oapiMFDButtonLabel(Cockpit(display), bt)
                                  : (slot.external ? slot.external->GetButtonLabel(bt) : nullptr);
        labels[static_cast<std::size_t>(bt)] = label ? label : "";
    }
    return labels;
}

std::optional<ScreenImage> VesselDisplays::Screen(int display, bool focus) const {
    const Slot& slot = slots_[Index(display)];
    if (slot.mode.empty() || !slot.frame)
        return std::nullopt;
    return ScreenOf(*slot.frame, name_, display, slot.mode, Labels(slot, display, focus));
}

}  // namespace zsim::orbiter
