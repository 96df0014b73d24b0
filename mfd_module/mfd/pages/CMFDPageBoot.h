// Shown while the vessel's radio stack boots: a bouncing progress bar under the module's name.
#pragma once

#include "mfd_module/mfd/pages/CMFDPageBase.h"

class CMFDPageBoot : public CMFDPageBase {
public:
    CMFDPageBoot(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Advances the animation by one frame per draw.
    void DrawContent(int lastRow) override;

    int GetProgress() const { return progress; }

private:
    int progress = 0;
    int direction = +1;
};
