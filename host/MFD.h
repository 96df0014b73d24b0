// The host's base class of multi-function display modes. A mode derives from MFD; the host
// creates an instance through the mode's message procedure when a display opens in that mode,
// calls the virtual operations while it is shown, and destroys it when the display leaves the mode.
#pragma once

#include "host/OrbiterAPI.h"
#include "platform/Gdi.h"

class OAPIFUNC MFD {
public:
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();

    MFD(const MFD&) = delete;
    MFD& operator=(const MFD&) = delete;

    // Redraws the display into its device context.
    virtual void Update(HDC hdc) = 0;
    // A key press while the display has the keyboard; key is a scan code (host/Keys.h).
    virtual bool ConsumeKeyBuffered(DWORD key);
    virtual bool ConsumeKeyImmediate(char* keystate);
    // A press of button bt (0 to 5 left column, 6 to 11 right); event bit 0 is button-down.
    virtual bool ConsumeButton(int bt, int event);
    virtual const char* ButtonLabel(int bt);
    // Hands the host the menu table and returns its length.
    virtual int ButtonMenu(const MFDBUTTONMENU** menu) const;
    virtual void WriteStatus(FILEHANDLE scn) const;
    virtual void ReadStatus(FILEHANDLE scn);
    virtual void StoreStatus() const;
    virtual void RecallStatus();

    // Draws the host title at the top left.
    void Title(HDC hdc, const char* title) const;
    bool SelectDefaultFont(HDC hdc, DWORD i) const;
    bool SelectDefaultPen(HDC hdc, DWORD i) const;
    // Ask the host to redraw the display, or to read the button labels again.
    void InvalidateDisplay();
    void InvalidateButtons();

protected:
    DWORD W;
    DWORD H;
    VESSEL* pV;
};
