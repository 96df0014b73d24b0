// A vessel's transponder and the IDS transmitters of its docking ports, with frequencies and
// whether they are in range; "Set" tunes the own vessel's chosen NAV receiver to the highlighted
// transmitter. The page stays bound to the vessel that was highlighted when it was opened.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

// Size of the name and class texts of the ship information page, terminator included.
constexpr int kShipTextSize = 80;

class CMFDPageShipInformation : public CMFDPageBase {
public:
    CMFDPageShipInformation(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Clamps the cursor to the transponder line and one line per docking port, and makes the
    // highlighted port the display's highlighted docking port.
    void DrawContent(int lastRow) override;

    int GetCursor() const { return cursor.Line(); }
    OBJHANDLE GetShownVessel() const { return shownVessel; }
    // The shown vessel is about to be deleted: the page no longer reads it, and shows what it
    // shows when opened without a vessel (no name, no class, no transmitters), not a vessel that
    // is gone.
    void ForgetVessel(OBJHANDLE vessel);

private:
    // The transmitter of line `line`: 1 the transponder, 2 and on the docking ports' IDS.
    NAVHANDLE TransmitterOfLine(int line) const;
    // The name and class texts of the shown vessel, or blank ones without it.
    void WriteTexts();

    char shipNameText[kShipTextSize] = {};
    char classText[kShipTextSize] = {};
    ListCursor cursor;  // 1 the transponder, 2 the first docking port, ...; 0 none
    int dockCount = 0;
    int navReceiverCount = 0;
    int selectedNavReceiver = 0;  // own receiver "Set" tunes, 0-based; -1 when there is none
    OBJHANDLE shownVessel = nullptr;
    VESSEL* shownVesselInterface = nullptr;
};
