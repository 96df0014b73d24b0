// "VTOL Information": the landing pads of a base with their ILS frequencies and status, a page
// at a time; "Set" tunes the chosen NAV receiver to the highlighted pad's ILS. The page stays
// bound to the base that was highlighted when it was opened.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

class CMFDPagePadList : public CMFDPageBase {
public:
    CMFDPagePadList(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Sets the page size from the rows available and makes the pad under the cursor the display's
    // highlighted pad.
    void DrawContent(int lastRow) override;

    int GetFirstPad() const { return firstPad; }
    int GetCursor() const { return cursor.Line(); }
    int GetPageSize() const { return pageSize; }
    int GetSelectedNavReceiver() const { return selectedNavReceiver; }

private:
    char baseName[24] = {};
    int padCount = 0;
    int navReceiverCount = 0;
    int selectedNavReceiver = 0;  // 0-based; -1 when the vessel has no receiver
    OBJHANDLE base = nullptr;
    int firstPad = 1;   // 1-based number of the first pad shown
    ListCursor cursor;  // line within the shown window
    int pageSize = 0;   // pad lines shown, set at every draw
};
