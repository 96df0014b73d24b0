/*
 * Forwards sketchpad drawing calls to a character-cell DrawingSurface, keeping only the selected
 * font and pen here. Selecting a pen also passes its index to the surface, while selecting a font
 * changes nothing but the remembered pointer.
 */
#include "sim/host/SurfaceSketchpad.h"

#include <array>

namespace zsim {

namespace {

// As many as the surface has default pens.
constexpr DWORD kDefaultPens = 4;

}  // namespace

SurfaceSketchpad::SurfaceSketchpad(DrawingSurface& surface)
    : oapi::Sketchpad(static_cast<HDC__*>(&surface)),
      surface_(surface),
      font_(DefaultFont()),
      pen_(DefaultPen(0)) {}

oapi::Font* SurfaceSketchpad::DefaultFont() {
    static oapi::Font font(0);
    return &font;
}

oapi::Pen* SurfaceSketchpad::DefaultPen(DWORD index) {
    // Static storage keeps the pen pointers valid after any one sketchpad is gone, so every
    // sketchpad shares them.
    static std::array<oapi::Pen, kDefaultPens> pens{oapi::Pen(0), oapi::Pen(1), oapi::Pen(2),
                                                    oapi::Pen(3)};
    return index < kDefaultPens ? &pens[index] : nullptr;
}

oapi::Font* SurfaceSketchpad::SetFont(oapi::Font* font) {
    oapi::Font* previous = font_;
    if (font != nullptr) {
        font_ = font;
    }
    return previous;
}

oapi::Pen* SurfaceSketchpad::SetPen(oapi::Pen* pen) {
    oapi::Pen* previous = pen_;
    // Null leaves the selection alone, so SetPen(nullptr) just reads the current pen.
    if (pen != nullptr) {
        pen_ = pen;
        surface_.SelectDefaultPen(pen->Index());
    }
    return previous;
}

DWORD SurfaceSketchpad::SetTextColor(DWORD colour) {
    return surface_.SetTextColour(colour);
}

DWORD SurfaceSketchpad::GetCharSize() {
    const TEXTMETRIC tm = surface_.Metrics();
    // Packs the width into the high 16 bits and the height into the low: 8 by 16 gives 0x00080010.
    return (static_cast<DWORD>(tm.tmAveCharWidth) << 16) | static_cast<DWORD>(tm.tmHeight);
}

bool SurfaceSketchpad::Text(int x, int y, const char* str, int len) {
    if (str == nullptr) {
        return false;
    }
    surface_.Text(x, y, str, len);
    return true;
}

void SurfaceSketchpad::MoveTo(int x, int y) {
    surface_.MoveTo(x, y, nullptr);
}

void SurfaceSketchpad::LineTo(int x, int y) {
    surface_.LineTo(x, y);
}

}  // namespace zsim
