/*
 * Fills the rows below the title with the controller's message lines and passes most keys on to
 * the radio operations. The page keeps no copy of the messages, so each draw shows what the
 * controller holds at that moment.
 */
#include "mfd_module/mfd/pages/CMFDPageCommsHistory.h"

#include "OrbiterAPI.h"
#include "mfd_module/mfd/CMFDControllerOperationsState.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"

namespace {

const char* const kLabels[kPageButtonCount] = {"", "", "", "", "", "MAIN", "", "", "", "", "", ""};
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"", nullptr, 0}, {"", nullptr, 0},       {"", nullptr, 0}, {"", nullptr, 0},
    {"", nullptr, 0}, {"Main", nullptr, 'M'}, {"", nullptr, 0}, {"", nullptr, 0},
    {"", nullptr, 0}, {"", nullptr, 0},       {"", nullptr, 0}, {"", nullptr, 0},
};

}  // namespace

CMFDPageCommsHistory::CMFDPageCommsHistory(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Comms History", mfd, controller) {}

const char* CMFDPageCommsHistory::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPageCommsHistory::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPageCommsHistory::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

bool CMFDPageCommsHistory::ConsumeKey(int key) {
    // Checked before the controller, so the way back to the main page does not depend on an
    // operations state.
    if (key == OAPI_KEY_M) {
        SwitchTo(mfd, new CMFDPageMain(mfd, controller));
        return true;
    }
    if (controller != nullptr && controller->GetOpState() != nullptr) {
        return controller->GetOpState()->HandleKey(key);
    }
    return false;
}

void CMFDPageCommsHistory::DrawContent(int lastRow) {
    if (controller == nullptr) {
        return;
    }
    // Message lines are numbered from 1, so line i lands on row i, under the title. DrawText skips
    // a null line.
    for (int i = 1; i <= lastRow; ++i) {
        DrawText(1, i, controller->GetMessageLine(i));
    }
}
