/*
 * Serves as a menu that leads to the base list, the ship list or the main page. A button's entry
 * in the menu table gives its selection character, and the matching key in ConsumeKey creates the
 * page and hands it to SwitchTo.
 */
#include "mfd_module/mfd/pages/CMFDPageInformation.h"

#include "OrbiterAPI.h"
#include "mfd_module/mfd/pages/CMFDPageBaseList.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"
#include "mfd_module/mfd/pages/CMFDPageShipList.h"

namespace {

const char* const kLabels[kPageButtonCount] = {"BASE", "SHIP", "", "", "", "MAIN",
                                               "",     "",     "", "", "", ""};
// Entries are indexed by button and must stay in step with the labels above: button 0 reads BASE
// and yields 'B', which opens the base list. A 0 marks a button without a key.
const MFDBUTTONMENU kMenu[kPageButtonCount] = {
    {"Base", " Information", 'B'},
    {"Ship", " Informatin", 'S'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"Main", nullptr, 'M'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
};

}  // namespace

CMFDPageInformation::CMFDPageInformation(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Information", mfd, controller) {}

const char* CMFDPageInformation::ButtonLabel(int bt) {
    return PageTableLabel(kLabels, bt);
}

int CMFDPageInformation::ButtonMenu(const MFDBUTTONMENU** menu) {
    return PageTableMenu(kMenu, menu);
}

char CMFDPageInformation::ButtonToKey(int bt) {
    return PageTableKey(kMenu, bt);
}

// Needs no display check: SwitchTo destroys the new page if there is none, and the key still
// counts as handled.
bool CMFDPageInformation::ConsumeKey(int key) {
    switch (key) {
        case OAPI_KEY_S:
            SwitchTo(mfd, new CMFDPageShipList(mfd, controller));
            return true;
        case OAPI_KEY_B:
            SwitchTo(mfd, new CMFDPageBaseList(mfd, controller));
            return true;
        case OAPI_KEY_M:
            SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            return true;
        default:
            return false;
    }
}

void CMFDPageInformation::DrawContent(int) {
    SetColour(DisplayRgb(192, 0, 0));
}
