// The bases of the vessel's planet or moon, nearest first. The cursor highlights a base for the
// information and pad pages and for the main page's selection.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

class CMFDPageBaseList : public CMFDPageBase {
public:
    CMFDPageBaseList(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Clamps the cursor to the lines shown and makes the base under it the display's highlighted
    // base.
    void DrawContent(int lastRow) override;

    int GetCursor() const { return cursor.Line(); }

private:
    ListCursor cursor;  // 1-based line of the highlighted base, 0 for none
};
