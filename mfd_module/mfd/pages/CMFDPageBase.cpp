/*
 * Draws the frame common to the display's pages and supplies the text, cursor and page-switching
 * helpers they build on. Draw refreshes the cached cell metrics, lends the canvas to DrawContent
 * through a member and clears that member afterwards, so the drawing helpers do nothing outside a
 * draw. SetSize and AttachToMFD only mark the layout dirty, and the next Draw recomputes it. The
 * free functions at the end give pages with static button tables a bounds-checked lookup.
 */
#include "mfd_module/mfd/pages/CMFDPageBase.h"

#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"

CMFDPageBase::CMFDPageBase(const char* title, Zentrel* mfd, MFDController* controller)
    : mfd(mfd), controller(controller) {
    // Cuts a long title to 19 characters plus the terminator; a null title becomes an empty one.
    std::snprintf(this->title, sizeof(this->title), "%s", title ? title : "");
}

CMFDPageBase::~CMFDPageBase() = default;

void CMFDPageBase::Draw(DisplayCanvas& canvas) {
    if (canvas.Surface() == nullptr) {
        return;
    }
    // A new surface can bring another font, so the cells are measured again. The division drops
    // the remainder: a width of 256 with cells 7 wide gives 36 columns and leaves 4 pixels unused.
    if (canvas.Surface() != surface || layoutDirty) {
        surface = canvas.Surface();
        const DisplayCanvas::Cell cell = canvas.CharacterCell();
        charWidth = cell.width;
        charHeight = cell.height;
        // A font without metrics leaves the page without cells rather than dividing by zero.
        columns = charWidth > 0 ? width / charWidth : 0;
        rows = charHeight > 0 ? height / charHeight : 0;
        layoutDirty = false;
    }
    this->canvas = &canvas;
    SetColour(kPageTitleColour);
    DrawText(20, 0, title);
    SetColour(kTextColour);
    // The index of the last row, since rows count from 0. A font without height gives -1, and a
    // loop from row 1 then draws nothing.
    DrawContent(rows - 1);
    SetColour(kTextColour);
    this->canvas = nullptr;
}

void CMFDPageBase::SetSize(int width, int height) {
    if (width != this->width) {
        this->width = width;
        layoutDirty = true;
    }
    if (height != this->height) {
        this->height = height;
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

bool CMFDPageBase::ConsumeKey(int) {
    return false;
}

void CMFDPageBase::SwitchTo(Zentrel* mfd, CMFDPageBase* next) {
    if (mfd != nullptr) {
        mfd->SetPage(next);
    } else if (next != this) {
        // The page itself is spared because its own member function is still running.
        delete next;
    }
}

void CMFDPageBase::DrawContent(int) {}

void CMFDPageBase::AttachToMFD(Zentrel* mfd) {
    this->mfd = mfd;
    if (mfd != nullptr) {
        width = mfd->GetWidth();
    }
    // Set even if the size is unchanged, so the cells are measured for the new display's font.
    layoutDirty = true;
}

void CMFDPageBase::DrawText(int column, int row, const char* text) {
    if (canvas == nullptr || text == nullptr) {
        return;
    }
    canvas->Text(column * charWidth, row * charHeight, text, static_cast<int>(std::strlen(text)));
}

void CMFDPageBase::DrawTextRight(int row, const char* text) {
    if (canvas == nullptr || text == nullptr) {
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    // With 36 columns a text of 15 characters starts at column 21 and fills the row up to column
    // 35. A text longer than the row gets a negative start and loses its beginning, not its end.
    canvas->Text((columns - length) * charWidth, row * charHeight, text, length);
}

void CMFDPageBase::DrawRule(int row) {
    if (canvas == nullptr) {
        return;
    }
    canvas->Line(0, row * charHeight, width, row * charHeight);
}

bool CMFDPageBase::MoveCursor(ListCursor& cursor, int delta) {
    cursor.Move(delta);
    if (mfd != nullptr) {
        mfd->InvalidateDisplay();
    }
    return true;
}

bool CMFDPageBase::ConsumeListKey(int key, ListCursor& cursor) {
    switch (key) {
        case OAPI_KEY_COMMA:
            return MoveCursor(cursor, -1);
        case OAPI_KEY_PERIOD:
            return MoveCursor(cursor, +1);
        case OAPI_KEY_M:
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

void CMFDPageBase::SetColour(DisplayColour colour) {
    if (canvas != nullptr) {
        canvas->SetTextColour(colour);
    }
}

// Only the index is checked, so the table must really hold kPageButtonCount entries.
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
    return kPageButtonCount;
}

char PageTableKey(const MFDBUTTONMENU* menu, int bt) {
    if (menu == nullptr || bt < 0 || bt >= kPageButtonCount) {
        return 0;
    }
    return menu[bt].selchar;
}
