/*
 * Gives the display's pages their shared drawing, list keys and button table lookups. Draw
 * measures the font when needed, turns the pixel size into columns and rows, draws the title and
 * calls the derived page's DrawContent. The drawing helpers use the device context and cell size
 * that Draw stored, so they belong inside DrawContent. Keys that change the page go through
 * SwitchTo, which passes the new page to the display.
 */
#include "mfd_module/mfd/pages/CMFDPageBase.h"

#include <cstdio>
#include <cstring>

#include "host/Keys.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"

CMFDPageBase::CMFDPageBase(const char* title, Zentrel* mfd, MFDController* controller)
    : mfd(mfd), controller(controller) {
    // A title longer than 19 characters is cut to fit the buffer and still ends in a zero.
    std::snprintf(this->title, sizeof(this->title), "%s", title ? title : "");
}

CMFDPageBase::~CMFDPageBase() = default;

void CMFDPageBase::Draw(HDC hdc) {
    if (hdc == nullptr) {
        return;
    }
    // Measuring is skipped while the context and size stay the same; SetSize and AttachToMFD set
    // layoutDirty to force it.
    if (hdc != this->hdc || layoutDirty) {
        this->hdc = hdc;
        TEXTMETRIC tm = {};
        GetTextMetrics(hdc, &tm);
        charWidth = static_cast<int>(tm.tmAveCharWidth);
        charHeight = static_cast<int>(tm.tmHeight);
        // A font without metrics leaves the page without cells rather than dividing by zero.
        columns = charWidth > 0 ? width / charWidth : 0;
        rows = charHeight > 0 ? height / charHeight : 0;
        layoutDirty = false;
    }
    SetColour(kPageTitleColour);
    DrawText(20, 0, title);
    SetColour(kTextColour);
    // Rows count from 0, so 240 pixels with 16-pixel characters give 15 rows and a last row of 14.
    DrawContent(rows - 1);
    SetColour(kTextColour);
}

void CMFDPageBase::SetSize(DWORD width, DWORD height) {
    if (static_cast<int>(width) != this->width) {
        this->width = static_cast<int>(width);
        layoutDirty = true;
    }
    if (static_cast<int>(height) != this->height) {
        this->height = static_cast<int>(height);
        layoutDirty = true;
    }
}

const char* CMFDPageBase::ButtonLabel(int) {
    return nullptr;
}

int CMFDPageBase::ButtonMenu(const MFDBUTTONMENU** menu) {
    if (menu != nullptr) {
        *menu = nullptr;
    }
    return 0;
}

char CMFDPageBase::ButtonToKey(int) {
    return 0;
}

bool CMFDPageBase::ConsumeKey(DWORD) {
    return false;
}

void CMFDPageBase::SwitchTo(Zentrel* mfd, CMFDPageBase* next) {
    if (mfd != nullptr) {
        mfd->SetPage(next);
    } else if (next != this) {
        delete next;
    }
}

void CMFDPageBase::DrawContent(int) {}

// Takes over just the width; both callers in Zentrel follow with SetSize, which brings the height.
void CMFDPageBase::AttachToMFD(Zentrel* mfd) {
    this->mfd = mfd;
    if (mfd != nullptr) {
        width = static_cast<int>(mfd->GetWidth());
    }
    layoutDirty = true;
}

void CMFDPageBase::DrawText(int column, int row, const char* text) {
    if (hdc == nullptr || text == nullptr) {
        return;
    }
    TextOut(hdc, column * charWidth, row * charHeight, text, static_cast<int>(std::strlen(text)));
}

void CMFDPageBase::DrawTextRight(int row, const char* text) {
    if (hdc == nullptr || text == nullptr) {
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    // With 40 columns, a text of 12 characters starts at column 28 and fills the last cell.
    TextOut(hdc, (columns - length) * charWidth, row * charHeight, text, length);
}

void CMFDPageBase::DrawRule(int row) {
    if (hdc == nullptr) {
        return;
    }
    MoveToEx(hdc, 0, row * charHeight, nullptr);
    LineTo(hdc, width, row * charHeight);
}

bool CMFDPageBase::MoveCursor(ListCursor& cursor, int delta) {
    cursor.Move(delta);
    if (mfd != nullptr) {
        mfd->InvalidateDisplay();
    }
    return true;
}

bool CMFDPageBase::ConsumeListKey(DWORD key, ListCursor& cursor) {
    switch (key) {
        case OAPI_KEY_COMMA:
            return MoveCursor(cursor, -1);
        case OAPI_KEY_PERIOD:
            return MoveCursor(cursor, +1);
        case OAPI_KEY_M:
            // The present page survives this call, because the controller destroys replaced pages
            // later.
            SwitchTo(mfd, new CMFDPageMain(mfd, controller));
            return true;
        default:
            return false;
    }
}

bool CMFDPageBase::DrawListLine(int row, bool highlighted, const char* text) {
    SetColour(highlighted ? kHighlightColour : kListColour);
    DrawText(1, row, text);
    return highlighted;
}

void CMFDPageBase::SetColour(COLORREF colour) {
    if (hdc != nullptr) {
        SetTextColor(hdc, colour);
    }
}

const char* PageTableLabel(const char* const* labels, int bt) {
    if (labels == nullptr || bt < 0 || bt >= kPageButtonCount) {
        return nullptr;
    }
    return labels[bt];
}

int PageTableMenu(const MFDBUTTONMENU* table, const MFDBUTTONMENU** menu) {
    if (menu != nullptr) {
        *menu = table;
    }
    // The host gets the full table size, blank entries included.
    return kPageButtonCount;
}

char PageTableKey(const MFDBUTTONMENU* menu, int bt) {
    if (menu == nullptr || bt < 0 || bt >= kPageButtonCount) {
        return 0;
    }
    return menu[bt].selchar;
}
