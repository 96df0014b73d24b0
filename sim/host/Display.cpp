#include "sim/host/Display.h"

#include "DrawAPI.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "sim/host/SurfaceSketchpad.h"
#include "sim/host/Vessel.h"
#include "sim/host/World.h"

// The host's own object behind a display, as MFDAPI.h names it: it fills in what the host sets in
// a mode object once the message procedure has returned it.
class Instrument_User {
public:
    static void Adopt(MFD& mfd) {
        mfd.cw = zsim::DrawingSurface::kCharWidth;
        mfd.ch = zsim::DrawingSurface::kCharHeight;
    }
};

namespace zsim {

Display::Display(World& world, Vessel& vessel, int index)
    : world_(&world), vessel_(&vessel), index_(index), surface_(kDefaultSize, kDefaultSize) {
    world_->RegisterSurface(&surface_);
}

Display::~Display() {
    Close();
    world_->UnregisterSurface(&surface_);
}

bool Display::Open(std::string_view modeName, bool recall) {
    const ModeRegistration* mode = world_->FindMode(modeName);
    if (mode == nullptr) {
        lastError_ = "no display mode named \"" + std::string(modeName) + "\" is registered";
        return false;
    }
    Close();
    if (mode->msgproc == nullptr) {
        lastError_ = "display mode \"" + mode->name + "\" has no message procedure";
        return false;
    }
    // Copies: the procedure may register or unregister modes while it runs.
    const std::string name = mode->name;
    const int id = mode->id;
    MFDMODESPECEX spec{};
    spec.name = const_cast<char*>(name.c_str());
    spec.key = mode->key;
    spec.context = mode->context;
    spec.msgproc = mode->msgproc;

    surface_.Resize(width_, height_);
    Display* previousOpening = world_->OpeningDisplay();
    world_->SetOpeningDisplay(this);
    OAPI_MSGTYPE result = 0;
    {
        // The newer message first, with the display's open spec; a procedure that answers it
        // with 0 gets the older one, with the size packed in wparam.
        World::VesselContext context(*world_, vessel_);
        const auto vessel = reinterpret_cast<LPARAM>(vessel_->Interface());
        MFDMODEOPENSPEC open{width_, height_, &spec};
        result = spec.msgproc(OAPI_MSG_MFD_OPENEDEX, static_cast<UINT>(index_),
                              reinterpret_cast<WPARAM>(&open), vessel);
        if (result == 0) {
            const WPARAM size = static_cast<WPARAM>(width_ & 0xffff) |
                                (static_cast<WPARAM>(height_ & 0xffff) << 16);
            result = spec.msgproc(OAPI_MSG_MFD_OPENED, static_cast<UINT>(index_), size, vessel);
        }
    }
    world_->SetOpeningDisplay(previousOpening);
    if (result == 0) {
        lastError_ = "display mode \"" + name + "\" created no display object";
        return false;
    }
    mfd_ = reinterpret_cast<MFD*>(result);
    // A sketchpad mode draws on a sketchpad, any other on the device context.
    mfd2_ = dynamic_cast<MFD2*>(mfd_);
    Instrument_User::Adopt(*mfd_);
    world_->BindMFD(mfd_, this);
    modeName_ = name;
    ++version_;
    modeId_ = id;
    lastError_.clear();
    invalid_ = true;
    buttonsInvalid_ = true;
    lastRedraw_ = world_->SimTime();
    if (recall) {
        World::VesselContext context(*world_, vessel_);
        mfd_->RecallStatus();
    }
    AfterModeCall();
    return true;
}

bool Display::OpenByKey(DWORD key, bool recall) {
    const ModeRegistration* mode = world_->FindModeByKey(key);
    if (mode == nullptr) {
        lastError_ = "no display mode is registered for key " + std::to_string(key);
        return false;
    }
    return Open(std::string(mode->name), recall);
}

void Display::Close(bool store) {
    if (mfd_ == nullptr) {
        return;
    }
    MFD* mfd = mfd_;
    {
        World::VesselContext context(*world_, vessel_);
        if (store) {
            mfd->StoreStatus();
        }
        // Cleared first: the destructor runs module code that may ask for this display.
        mfd_ = nullptr;
        mfd2_ = nullptr;
        delete mfd;
    }
    world_->UnbindMFD(mfd);
    modeName_.clear();
    ++version_;
    modeId_ = 0;
    invalid_ = false;
    buttonsInvalid_ = false;
    labels_ = {};
    menu_.clear();
    surface_.Clear();
}

void Display::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

bool Display::PressKey(DWORD key) {
    if (mfd_ == nullptr) {
        return false;
    }
    bool consumed = false;
    {
        World::VesselContext context(*world_, vessel_);
        consumed = mfd_->ConsumeKeyBuffered(key);
    }
    AfterModeCall();
    return consumed;
}

bool Display::PressButton(int button, int event) {
    if (mfd_ == nullptr || button < 0 || button >= kButtonCount) {
        return false;
    }
    bool consumed = false;
    {
        World::VesselContext context(*world_, vessel_);
        consumed = mfd_->ConsumeButton(button, event);
    }
    AfterModeCall();
    return consumed;
}

void Display::Redraw() {
    if (mfd_ == nullptr) {
        return;
    }
    surface_.Clear();
    // Cleared before drawing: a mode that invalidates itself while drawing (switching page)
    // is drawn again in the next display pass.
    invalid_ = false;
    lastRedraw_ = world_->SimTime();
    ++redrawCount_;
    {
        World::VesselContext context(*world_, vessel_);
        if (mfd2_ != nullptr) {
            SurfaceSketchpad sketchpad(surface_);
            mfd2_->Update(&sketchpad);
        } else {
            mfd_->Update(&surface_);
        }
    }
    AfterModeCall();
}

bool Display::RedrawIfDue(double simt) {
    if (mfd_ == nullptr) {
        return false;
    }
    // The small allowance keeps a 1 s interval at 50 steps of 0.02 s from slipping a step.
    if (invalid_ || simt - lastRedraw_ >= refreshInterval_ - 1e-9) {
        Redraw();
        return true;
    }
    return false;
}

void Display::RefreshButtons() {
    if (mfd_ == nullptr) {
        return;
    }
    buttonsInvalid_ = false;
    ++version_;
    World::VesselContext context(*world_, vessel_);
    for (int bt = 0; bt < kButtonCount; ++bt) {
        const char* label = mfd_->ButtonLabel(bt);
        labels_[static_cast<std::size_t>(bt)] = label != nullptr ? label : "";
    }
    const MFDBUTTONMENU* menu = nullptr;
    int count = mfd_->ButtonMenu(&menu);
    // The table belongs to the mode; at most one entry per button is read. Entries are
    // assigned in place: the main page asks for this on every redraw.
    if (menu == nullptr || count < 0) {
        count = 0;
    }
    if (count > kButtonCount) {
        count = kButtonCount;
    }
    menu_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        MenuEntry& entry = menu_[static_cast<std::size_t>(i)];
        entry.line1 = menu[i].line1 != nullptr ? menu[i].line1 : "";
        entry.line2 = menu[i].line2 != nullptr ? menu[i].line2 : "";
        entry.selchar = menu[i].selchar;
    }
}

void Display::AfterModeCall() {
    if (buttonsInvalid_ && mfd_ != nullptr) {
        RefreshButtons();
    }
}

}  // namespace zsim
