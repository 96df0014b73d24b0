// Our own declaration of the SDK's drawing surface for display modes (DrawAPI.h): the sketchpad
// an MFD2 draws on, with the SDK's signatures and virtual slot order up to the last slot the
// modules call (LineTo). Fonts, pens and brushes stay opaque: a mode only hands back the host's
// own (MFD2::GetDefaultFont, MFD2::GetDefaultPen).
#pragma once

#include "OrbiterAPI.h"

namespace oapi {

class OAPIFUNC Sketchpad {
public:
    explicit Sketchpad(SURFHANDLE s);
    virtual ~Sketchpad();

    Sketchpad(const Sketchpad&) = delete;
    Sketchpad& operator=(const Sketchpad&) = delete;

    // Each returns what was selected before.
    virtual Font* SetFont(Font*) { return nullptr; }
    virtual Pen* SetPen(Pen*) { return nullptr; }
    virtual Brush* SetBrush(Brush*) { return nullptr; }

    enum TAlign_horizontal { LEFT, CENTER, RIGHT };
    enum TAlign_vertical { TOP, BASELINE, BOTTOM };
    virtual void SetTextAlign(TAlign_horizontal = LEFT, TAlign_vertical = TOP) {}
    // Colours are 0x00BBGGRR; each returns the previous one.
    virtual DWORD SetTextColor(DWORD) { return 0; }
    virtual DWORD SetBackgroundColor(DWORD) { return 0; }
    enum BkgMode { BK_TRANSPARENT, BK_OPAQUE };
    virtual void SetBackgroundMode(BkgMode) {}
    // The character cell of the selected font: height in the low 16 bits, average width in the
    // high 16 bits, pixels.
    virtual DWORD GetCharSize() { return 0; }
    virtual DWORD GetTextWidth(const char*, int = 0) { return 0; }
    virtual void SetOrigin(int, int) {}
    virtual void GetOrigin(int* x, int* y) const { *x = 0, *y = 0; }
    // Draws `len` characters of `str` with their top left corner at (x, y) pixels.
    virtual bool Text(int, int, const char*, int) { return false; }
    virtual bool TextBox(int, int, int, int, const char*, int) { return false; }
    virtual void Pixel(int, int, DWORD) {}
    virtual void MoveTo(int, int) {}
    // Draws a line in the selected pen from the current position to (x, y).
    virtual void LineTo(int, int) {}

private:
    SURFHANDLE surf;
};

}  // namespace oapi
