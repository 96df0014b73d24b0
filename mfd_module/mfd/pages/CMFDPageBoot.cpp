/*
 * Animates a bar of stars that grows and shrinks under the module's name, one step per draw, and
 * handles no keys or buttons.
 */
#include "mfd_module/mfd/pages/CMFDPageBoot.h"

CMFDPageBoot::CMFDPageBoot(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Boot", mfd, controller) {}

const char* CMFDPageBoot::ButtonLabel(int) {
    return nullptr;
}

int CMFDPageBoot::ButtonMenu(const MFDBUTTONMENU** menu) {
    if (menu != nullptr) {
        *menu = nullptr;
    }
    return 0;
}

char CMFDPageBoot::ButtonToKey(int) {
    return 0;
}

bool CMFDPageBoot::ConsumeKey(int) {
    return false;
}

void CMFDPageBoot::DrawContent(int lastRow) {
    if (direction > 0) {
        progress += 1;
    }
    if (direction < 0) {
        progress -= 1;
    }
    // The direction turns at both ends, so successive draws show 1, 2, 3, 4, 5, 4, 3, 2, 1, 2 and
    // so on.
    if (progress >= 5) {
        direction = -1;
    }
    if (progress <= 1) {
        direction = +1;
    }

    SetColour(DisplayRgb(255, 255, 0));
    // Centres the nine-cell texts: 36 columns give column 14, so they cover 14 to 22.
    const int column = columns / 2 - 4;
    const int row = lastRow / 2 - 3;

    // (5 - progress) blanks, then (2 * progress - 1) stars: 9 cells for progress 1 to 5.
    char bar[16] = {};
    // Stopping at 15 keeps room for the terminator. Progress 3 gives two blanks and five stars.
    int n = 0;
    for (int i = 0; i < 5 - progress && n < 15; ++i) {
        bar[n++] = ' ';
    }
    for (int i = 0; i < 2 * progress - 1 && n < 15; ++i) {
        bar[n++] = '*';
    }
    bar[n] = '\0';

    DrawText(column, row, " ZENTREL ");
    DrawText(column, row + 1, "   MFD   ");
    DrawText(column, row + 2, "         ");
    DrawText(column, row + 3, bar);
    DrawText(column, row + 4, "         ");
    DrawText(column, row + 5, "         ");
}
