/*
 * Supplies the default answers a mode inherits for host calls it does not override, and opens
 * modes for the host. OpenDisplayMode runs the maker first, then passes the mode to
 * OpenHostDisplay, which fills in the host pointer the invalidate calls go through.
 */
#include "platform/DisplayMode.h"

#include "MFDAPI.h"

DisplayMode::DisplayMode(int width, int height, VESSEL* vessel) : W(width), H(height), pV(vessel) {}

DisplayMode::~DisplayMode() = default;

bool DisplayMode::ConsumeKeyBuffered(int) {
    return false;
}

bool DisplayMode::ConsumeButton(int, int) {
    return false;
}

const char* DisplayMode::ButtonLabel(int) {
    return nullptr;
}

int DisplayMode::ButtonMenu(const MFDBUTTONMENU** menu) const {
    // Clears the caller's pointer so that it matches the count of 0.
    if (menu != nullptr) {
        *menu = nullptr;
    }
    return 0;
}

void DisplayMode::WriteStatus(FILEHANDLE) const {}

void DisplayMode::ReadStatus(FILEHANDLE) {}

void DisplayMode::StoreStatus() const {}

void DisplayMode::RecallStatus() {}

void DisplayMode::InvalidateDisplay() {
    if (host != nullptr) {
        host->InvalidateDisplay();
    }
}

void DisplayMode::InvalidateButtons() {
    if (host != nullptr) {
        host->InvalidateButtons();
    }
}

HostedMode::~HostedMode() = default;

DisplayMode* DisplayMode::ShownBy(MFD* display) {
    // MFD and HostedMode are unrelated bases of the display object, so this cross-cast needs the
    // run-time check; a null display gives null.
    auto* hosted = dynamic_cast<HostedMode*>(display);
    return hosted != nullptr ? hosted->Mode() : nullptr;
}

MFD* OpenDisplayMode(DisplayModeMaker make, int width, int height, VESSEL* vessel) {
    DisplayMode* mode = make != nullptr ? make(width, height, vessel) : nullptr;
    return mode != nullptr ? OpenHostDisplay(mode) : nullptr;
}

int RegisterDisplayMode(char* name, int key, decltype(MFDMODESPECEX::msgproc) procedure) {
    // Zero-initialised, so fields not set below reach the host as zero.
    MFDMODESPECEX spec{};
    spec.name = name;
    spec.key = key;
    spec.context = nullptr;
    spec.msgproc = procedure;
    return oapiRegisterMFDMode(spec);
}
