// The messages received over the radio, oldest first, as the message buffer keeps them.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

class CMFDPageCommsHistory : public CMFDPageBase {
public:
    CMFDPageCommsHistory(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    // 'M' returns to the main page; other keys go to the controller's operations state.
    bool ConsumeKey(int key) override;
    void DrawContent(int lastRow) override;
};
