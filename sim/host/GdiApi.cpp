// The drawing calls of platform/Gdi.h over the character-cell surface (sim/host/DrawingSurface.h).

#include "platform/Gdi.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/World.h"

namespace {

zsim::DrawingSurface* Surface(HDC hdc, const char* operation) {
    zsim::World* world = zsim::World::Current();
    return world != nullptr ? world->AsSurface(hdc, operation) : nullptr;
}

}  // namespace

bool TextOut(HDC hdc, int x, int y, const char* text, int len) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr || text == nullptr) {
        return false;
    }
    surface->Text(x, y, text, len);
    return true;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    return surface != nullptr ? surface->SetTextColour(colour) : 0;
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr || tm == nullptr) {
        return false;
    }
    *tm = surface->Metrics();
    return true;
}

bool MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr) {
        return false;
    }
    surface->MoveTo(x, y, previous);
    return true;
}

bool LineTo(HDC hdc, int x, int y) {
    zsim::DrawingSurface* surface = Surface(hdc, __func__);
    if (surface == nullptr) {
        return false;
    }
    surface->LineTo(x, y);
    return true;
}
