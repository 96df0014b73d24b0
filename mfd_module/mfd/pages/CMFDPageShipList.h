// The other vessels within 1000 km, nearest first. The cursor highlights a vessel for the ship
// information page and for the main page's selection.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

// Vessels farther away than this are not listed, metres.
constexpr double kShipListRange = 1000000.0;

class CMFDPageShipList : public CMFDPageBase {
public:
    CMFDPageShipList(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Clamps the cursor and makes the vessel under it the display's highlighted vessel.
    void DrawContent(int lastRow) override;

    int GetCursor() const { return cursor.Line(); }

private:
    ListCursor cursor;  // 1-based line of the highlighted vessel, 0 for none
};
