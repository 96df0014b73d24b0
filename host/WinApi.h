// Our own declarations of the part of <windows.h> that the simulator's official SDK brings along
// (its OrbiterAPI.h includes <windows.h>) and that the modules or the stand-in use: the basic
// integer and handle types, and the drawing calls on a display's device context.
//
// Built against the SDK, the system's <windows.h> takes the place of this header. In the
// stand-in host the drawing calls draw on its character-cell surface (sim/), so a display draws
// the same way in both. The simulator's Linux build has none of this: the modules use these names
// only in the drawing kind that draws on a device context (platform/DisplayHostGdi.cpp).
//
// Sizes and layouts are those of 32-bit and 64-bit Windows: DWORD and LONG are 32 bits wide here
// too (std::uint32_t, std::int32_t; on Windows `unsigned long` and `long`, the same size, other
// C++ names), so a module is built against one set of declarations or the other, never a mix.
//
// Handles are pointers to incomplete types, as <windows.h> declares them with STRICT; the stand-in
// completes the ones it hands out.
#pragma once

#include <cstdint>

// ---- basic types -------------------------------------------------------------------------------

using BYTE = unsigned char;
using WORD = unsigned short;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;

struct HWND__;
struct HINSTANCE__;
struct HDC__;
struct HPEN__;
struct HFONT__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HDC = HDC__*;
using HPEN = HPEN__*;
using HFONT = HFONT__*;

// ---- colours -----------------------------------------------------------------------------------

// 0x00BBGGRR, as the system's RGB macro packs it.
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

// ---- drawing on a device context ---------------------------------------------------------------

struct POINT {
    LONG x;
    LONG y;
};

// TEXTMETRICA, field for field.
struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// The stand-in host exports these (it defines OAPI_IMPLEMENTATION while it builds, see
// host/OrbiterAPI.h), as gdi32 does on Windows.
#if !defined(_WIN32)
#define WINGDIAPI __attribute__((visibility("default")))
#elif defined(OAPI_IMPLEMENTATION)
#define WINGDIAPI __declspec(dllexport)
#else
#define WINGDIAPI __declspec(dllimport)
#endif

// Draws `len` characters of `text` with their top left corner at (x, y) pixels.
WINGDIAPI BOOL TextOut(HDC hdc, int x, int y, const char* text, int len);
// Returns the previous text colour.
WINGDIAPI COLORREF SetTextColor(HDC hdc, COLORREF colour);
WINGDIAPI BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
WINGDIAPI BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws a line in the current pen from the current position to (x, y).
WINGDIAPI BOOL LineTo(HDC hdc, int x, int y);
