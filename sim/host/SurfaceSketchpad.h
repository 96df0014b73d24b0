// The sketchpad the stand-in hands an MFD2's Update: the display's character-cell surface, as the
// device context is for an MFD (sim/DrawingSurface.h), so a mode draws the same screen either way.
//
// The host's display font 0 and default pen 0 are selected when the sketchpad is handed over, as
// the simulator does. Fonts and pens are the host's own objects (MFD2::GetDefaultFont,
// MFD2::GetDefaultPen): one font, and the surface's default pens.
#pragma once

#include "DrawAPI.h"
#include "sim/host/DrawingSurface.h"

namespace oapi {

// The stand-in's fonts and pens; modes only hand them back to a sketchpad.
class Font {
public:
    explicit Font(int index) : index_(index) {}
    int Index() const { return index_; }

private:
    int index_;
};

class Pen {
public:
    explicit Pen(DWORD index) : index_(index) {}
    DWORD Index() const { return index_; }

private:
    DWORD index_;
};

}  // namespace oapi

namespace zsim {

class SurfaceSketchpad final : public oapi::Sketchpad {
public:
    explicit SurfaceSketchpad(DrawingSurface& surface);

    DrawingSurface& Surface() const { return surface_; }

    // The host's display font 0, and its default pens 0 to 3 (null for any other index).
    static oapi::Font* DefaultFont();
    static oapi::Pen* DefaultPen(DWORD index);

    oapi::Font* SetFont(oapi::Font* font) override;
    oapi::Pen* SetPen(oapi::Pen* pen) override;
    DWORD SetTextColor(DWORD colour) override;
    DWORD GetCharSize() override;
    bool Text(int x, int y, const char* str, int len) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    DrawingSurface& surface_;
    oapi::Font* font_;
    oapi::Pen* pen_;
};

}  // namespace zsim
