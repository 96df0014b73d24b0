// Our own declaration of the SDK's display mode base classes (MFDAPI.h), with the SDK's
// signatures, virtual slot orders and data layout.
//
// A mode derives from MFD (drawing on a device context) or from MFD2 (drawing on a sketchpad); the
// host creates an instance through the mode's message procedure when a display opens in that mode,
// calls the virtual operations while it is shown, and destroys it when the display leaves the
// mode. For an MFD2 the host calls the sketchpad Update, for any other MFD the device context one.
#pragma once

#include "OrbiterAPI.h"

// The host's own object behind a display: it sets `instr`, `cw` and `ch` once the message
// procedure has returned the mode object, so they are not set while the constructor runs.
class Instrument_User;

class OAPIFUNC MFD {
    friend class MFD2;

public:
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();

    MFD(const MFD&) = delete;
    MFD& operator=(const MFD&) = delete;

    // Redraws the display into its device context.
    virtual void Update(HDC hDC) = 0;

    // Ask the host to redraw the display, or to read the button labels again.
    void InvalidateDisplay();
    void InvalidateButtons();
    // Draws the host title at the top left.
    void Title(HDC hDC, const char* title) const;
    HPEN SelectDefaultPen(HDC hDC, DWORD i) const;
    HFONT SelectDefaultFont(HDC hDC, DWORD i) const;

    // A key press while the display has the keyboard; key is a scan code (OAPI_KEY_*).
    virtual bool ConsumeKeyBuffered(DWORD) { return false; }
    virtual bool ConsumeKeyImmediate(char*) { return false; }
    // A press of button bt (0 to 5 left column, 6 to 11 right); event bit 0 is button-down.
    virtual bool ConsumeButton(int, int) { return false; }
    virtual char* ButtonLabel(int) { return nullptr; }
    // Hands the host the menu table and returns its length.
    virtual int ButtonMenu(const MFDBUTTONMENU**) const { return 0; }
    virtual void WriteStatus(FILEHANDLE) const {}
    virtual void ReadStatus(FILEHANDLE) {}
    virtual void StoreStatus() const {}
    virtual void RecallStatus() {}

protected:
    DWORD W, H;    // display size, pixels
    DWORD cw, ch;  // character cell of the host's display font 0, pixels
    VESSEL* pV;

private:
    friend class Instrument_User;
    Instrument_User* instr;
};

class OAPIFUNC MFD2 : public MFD {
public:
    MFD2(DWORD w, DWORD h, VESSEL* vessel) : MFD(w, h, vessel) {}
    ~MFD2() override {}

    DWORD GetWidth() const { return W; }
    DWORD GetHeight() const { return H; }

    // A sketchpad mode never draws on a device context.
    void Update(HDC) override {}
    // Redraws the display on the sketchpad; the host has selected its display font 0 and pen 0.
    virtual bool Update(oapi::Sketchpad* skp);

    void Title(oapi::Sketchpad* skp, const char* title) const;
    oapi::Pen* GetDefaultPen(DWORD colidx, DWORD intens = 0, DWORD style = 1) const;
    oapi::Font* GetDefaultFont(DWORD fontidx) const;
};
