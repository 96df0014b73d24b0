// A menu leading to the base and ship lists; the page consists of its buttons.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

class CMFDPageInformation : public CMFDPageBase {
public:
    CMFDPageInformation(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    void DrawContent(int lastRow) override;
};
