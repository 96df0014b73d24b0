// The drawing calls of host/WinApi.h over the character-cell surface (sim/host/DrawingSurface.h).
#include "WinApi.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/World.h"

namespace {

// Resolves a device context through the current world, passing on the name of the drawing call so
// that a bad handle can be reported under it. Null when there is no world or no such surface.
zsim::DrawingSurface* Surface(HDC hdc, const char* operation) {
    zsim::World* world = zsim::World::Current();
    return world != nullptr ? world->AsSurface(hdc, operation) : nullptr;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, const char* text, int len) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    // The surface is looked up before the text is tested, so a bad handle is noticed even when the
    // text is null.
    if (surface == nullptr || text == nullptr) {
        return 0;
    }
    surface->Text(x, y, text, len);
    return 1;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    // A return of 0 is ambiguous: it stands for failure, but a previous colour of black is also 0.
    return surface != nullptr ? surface->SetTextColour(colour) : 0;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr || tm == nullptr) {
        return 0;
    }
    *tm = surface->Metrics();
    return 1;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr) {
        return 0;
    }
    surface->MoveTo(x, y, previous);
    return 1;
}

BOOL LineTo(HDC hdc, int x, int y) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr) {
        return 0;
    }
    surface->LineTo(x, y);
    return 1;
}
