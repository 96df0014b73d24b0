// Drawing calls the display pages use on a display's device context.
//
// On Windows these are the system's drawing calls. On Linux the stand-in host implements them
// over its character-cell drawing surface (sim/), so the pages draw the same way on both.
#pragma once

#include "host/OrbiterAPI.h"

struct GdiSurface;
using HDC = GdiSurface*;
using COLORREF = DWORD;

struct POINT {
    long x;
    long y;
};

struct TEXTMETRIC {
    long tmHeight;
    long tmAscent;
    long tmDescent;
    long tmAveCharWidth;
    long tmMaxCharWidth;
};

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xff);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xff);
}

// Draws `len` characters of `text` with their top left corner at (x, y) pixels.
OAPIFUNC bool TextOut(HDC hdc, int x, int y, const char* text, int len);
// Returns the previous text colour.
OAPIFUNC COLORREF SetTextColor(HDC hdc, COLORREF colour);
OAPIFUNC bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
OAPIFUNC bool MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws a line in the current pen from the current position to (x, y).
OAPIFUNC bool LineTo(HDC hdc, int x, int y);
