// The "Traffic Control" display mode. The host creates one instance per display that switches to
// the mode and destroys it when the display leaves the mode; everything that must outlive an
// instance (radios, contact, selections, the page shown, the page objects themselves) lives in
// the vessel's MFDController. An instance holds only its current page and the items the list
// pages highlight.
#pragma once

#include "OrbiterAPI.h"
#include "platform/DisplayMode.h"

class CMFDPageBase;
class MFDController;

class Zentrel : public DisplayMode {
public:
    // Finds or creates the vessel's MFD controller, reopens its stored page (else the boot page)
    // and powers the controller on.
    Zentrel(int w, int h, VESSEL* vessel);
    // The page stays with the controller (it is its stored page).
    ~Zentrel() override;

    void Update(DisplayCanvas& canvas) override;
    bool ConsumeKeyBuffered(int key) override;
    bool ConsumeButton(int bt, int event) override;
    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) const override;
    void WriteStatus(FILEHANDLE scn) const override;
    void ReadStatus(FILEHANDLE scn) override;
    void StoreStatus() const override;
    void RecallStatus() override;

    // Shows `next` from now on and makes it the controller's stored page; the controller takes
    // the page. The previous page stays valid until the controller's next Update. Without a
    // controller (no vessel, or its controller is gone) `next` is destroyed at once.
    void SetPage(CMFDPageBase* next);
    CMFDPageBase* GetPage() const { return page; }
    MFDController* GetController() const { return controller; }
    VESSEL* GetVessel() const { return pV; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Called by a controller that is destroyed while this display still refers to it (the end of a
    // run with the display open): the display lets go of the controller and its page and shows
    // only its title from then on.
    void ControllerDestroyed();

    // The items under the cursors of the list pages; written while those pages draw.
    OBJHANDLE GetHighlightedBase() const { return highlightedBase; }
    void SetHighlightedBase(OBJHANDLE base) { highlightedBase = base; }
    OBJHANDLE GetHighlightedVessel() const { return highlightedVessel; }
    void SetHighlightedVessel(OBJHANDLE vessel) { highlightedVessel = vessel; }
    int GetHighlightedPad() const { return highlightedPad; }
    void SetHighlightedPad(int pad) { highlightedPad = pad; }
    int GetHighlightedDockingPort() const { return highlightedDockingPort; }
    // Another vessel is about to be deleted: a highlight on it (and on its docking port) goes.
    void ForgetVessel(OBJHANDLE vessel) {
        if (vessel != nullptr && highlightedVessel == vessel) {
            highlightedVessel = nullptr;
            highlightedDockingPort = -1;
        }
    }
    void SetHighlightedDockingPort(int port) { highlightedDockingPort = port; }

private:
    // True when the controller has no operations state: its vessel cannot take the focus and so
    // has no radio stack. Such a display shows a notice and handles nothing.
    bool HasNoRadioStack() const;
    // Two displays of one vessel can show the same stored page; whichever display uses it binds
    // it to itself first, so the page never refers to a display that is already gone.
    void BindPage();

    CMFDPageBase* page = nullptr;
    OBJHANDLE highlightedBase = nullptr;
    OBJHANDLE highlightedVessel = nullptr;
    int highlightedPad = -1;
    int highlightedDockingPort = -1;
    MFDController* controller = nullptr;
    int width = 0;
    int height = 0;
};
