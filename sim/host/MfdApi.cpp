// The MFD base class of host/MFD.h. A mode object learns its display from the world: the display
// being opened is recorded while the mode's message procedure runs, so the constructor can bind
// the new object to it even before the procedure returns it.

#include <cstring>

#include "host/MFD.h"
#include "sim/host/Display.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/World.h"

using zsim::World;

namespace {

zsim::DrawingSurface* Surface(HDC hdc, const char* operation) {
    World* world = World::Current();
    return world != nullptr ? world->AsSurface(hdc, operation) : nullptr;
}

}  // namespace

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), pV(vessel) {
    World* world = World::Current();
    if (world != nullptr && world->OpeningDisplay() != nullptr) {
        world->BindMFD(this, world->OpeningDisplay());
    }
}

MFD::~MFD() {
    if (World* world = World::Current()) {
        world->UnbindMFD(this);
    }
}

bool MFD::ConsumeKeyBuffered(DWORD) {
    return false;
}
bool MFD::ConsumeKeyImmediate(char*) {
    return false;
}
bool MFD::ConsumeButton(int, int) {
    return false;
}
const char* MFD::ButtonLabel(int) {
    return nullptr;
}

int MFD::ButtonMenu(const MFDBUTTONMENU** menu) const {
    if (menu != nullptr) {
        *menu = nullptr;
    }
    return 0;
}

void MFD::WriteStatus(FILEHANDLE) const {}
void MFD::ReadStatus(FILEHANDLE) {}
void MFD::StoreStatus() const {}
void MFD::RecallStatus() {}

void MFD::Title(HDC hdc, const char* title) const {
    zsim::DrawingSurface* surface = Surface(hdc, "MFD::Title");
    if (surface == nullptr || title == nullptr) {
        return;
    }
    const COLORREF previous = surface->SetTextColour(zsim::DrawingSurface::kTitleColour);
    surface->Text(0, 0, title, static_cast<int>(std::strlen(title)));
    surface->SetTextColour(previous);
}

bool MFD::SelectDefaultFont(HDC hdc, DWORD) const {
    return Surface(hdc, "MFD::SelectDefaultFont") != nullptr;
}

bool MFD::SelectDefaultPen(HDC hdc, DWORD i) const {
    zsim::DrawingSurface* surface = Surface(hdc, "MFD::SelectDefaultPen");
    return surface != nullptr && surface->SelectDefaultPen(i);
}

void MFD::InvalidateDisplay() {
    World* world = World::Current();
    if (zsim::Display* display = world != nullptr ? world->DisplayOf(this) : nullptr) {
        display->Invalidate();
    }
}

void MFD::InvalidateButtons() {
    World* world = World::Current();
    if (zsim::Display* display = world != nullptr ? world->DisplayOf(this) : nullptr) {
        display->InvalidateButtons();
    }
}
