// The display mode base classes of host/MFDAPI.h. A mode object learns its display from the
// world: the display being opened is recorded while the mode's message procedure runs, so the
// constructor can bind the new object to it even before the procedure returns it.

#include "MFDAPI.h"

#include <cstring>

#include "DrawAPI.h"
#include "sim/host/Display.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/SurfaceSketchpad.h"
#include "sim/host/World.h"

using zsim::World;

// What SelectDefaultPen and SelectDefaultFont hand back: the host's own pen and font objects.
struct HPEN__ {};
struct HFONT__ {};

namespace {

zsim::DrawingSurface* Surface(HDC hdc, const char* operation) {
    World* world = World::Current();
    return world != nullptr ? world->AsSurface(hdc, operation) : nullptr;
}

// The surface behind a sketchpad the stand-in handed out; null for any other.
zsim::DrawingSurface* Surface(oapi::Sketchpad* skp) {
    auto* ours = dynamic_cast<zsim::SurfaceSketchpad*>(skp);
    return ours != nullptr ? &ours->Surface() : nullptr;
}

void DrawTitle(zsim::DrawingSurface* surface, const char* title) {
    if (surface == nullptr || title == nullptr) {
        return;
    }
    const COLORREF previous = surface->SetTextColour(zsim::DrawingSurface::kTitleColour);
    surface->Text(0, 0, title, static_cast<int>(std::strlen(title)));
    surface->SetTextColour(previous);
}

}  // namespace

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(0), ch(0), pV(vessel), instr(nullptr) {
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

void MFD::Title(HDC hdc, const char* title) const {
    DrawTitle(Surface(hdc, "MFD::Title"), title);
}

HFONT MFD::SelectDefaultFont(HDC hdc, DWORD) const {
    static HFONT__ font;
    return Surface(hdc, "MFD::SelectDefaultFont") != nullptr ? &font : nullptr;
}

HPEN MFD::SelectDefaultPen(HDC hdc, DWORD i) const {
    static HPEN__ pen;
    zsim::DrawingSurface* surface = Surface(hdc, "MFD::SelectDefaultPen");
    return surface != nullptr && surface->SelectDefaultPen(i) ? &pen : nullptr;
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

bool MFD2::Update(oapi::Sketchpad*) {
    return false;
}

void MFD2::Title(oapi::Sketchpad* skp, const char* title) const {
    DrawTitle(Surface(skp), title);
}

oapi::Pen* MFD2::GetDefaultPen(DWORD colidx, DWORD, DWORD) const {
    return zsim::SurfaceSketchpad::DefaultPen(colidx);
}

oapi::Font* MFD2::GetDefaultFont(DWORD) const {
    return zsim::SurfaceSketchpad::DefaultFont();
}

oapi::Sketchpad::Sketchpad(SURFHANDLE s) : surf(s) {}

oapi::Sketchpad::~Sketchpad() = default;
