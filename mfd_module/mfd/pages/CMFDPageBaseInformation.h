// A base's tower, ground and planet controllers with their frequencies and whether the vessel is
// in their range; "Set" tunes the chosen COM radio to the highlighted controller. The page stays
// bound to the base that was highlighted when it was opened.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

namespace Corvex::Interfaces {
class ITrafficController;
}

class CMFDPageBaseInformation : public CMFDPageBase {
public:
    CMFDPageBaseInformation(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    void DrawContent(int lastRow) override;

    int GetCursor() const { return cursor.Line(); }
    int GetSelectedRadio() const { return selectedRadio; }
    OBJHANDLE GetBase() const { return base; }

private:
    // Draws controller line n (1 tower, 2 ground, 3 planet) at row n + 5.
    void DrawControllerLine(int n, Corvex::Interfaces::ITrafficController* shown,
                            const char* format, const char* missing);

    char baseName[80] = {};
    char locationText[80] = {};
    ListCursor cursor;  // 1 tower, 2 ground, 3 planet, 0 none
    int radioCount = 2;
    int selectedRadio = 1;  // the COM radio "Set" tunes
    OBJHANDLE base = nullptr;
    // The controller of the highlighted line, found again at every draw.
    Corvex::Interfaces::ITrafficController* highlightedController = nullptr;
};
