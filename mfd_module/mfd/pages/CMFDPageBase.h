// The page framework of the "Traffic Control" display: every page draws its title and content
// in character cells of the display font and maps buttons to the keys of its bindings.
//
// Page objects belong to the vessel's MFDController (see MFDController::AdoptPage), not to the
// display that shows them, because a page outlives the display: a display opened later for the
// same vessel reopens the stored page with its cursor.
#pragma once

#include "OrbiterAPI.h"
#include "mfd_module/mfd/pages/ListCursor.h"
#include "platform/DisplayMode.h"

class MFDController;
class Zentrel;

// Size of the page title buffer, terminator included.
constexpr int kPageTitleSize = 20;
// Number of buttons of a display, and so of every button table: 0 to 5 left, 6 to 11 right.
constexpr int kPageButtonCount = 12;

// Text colours shared by the pages.
constexpr DisplayColour kPageTitleColour = DisplayRgb(192, 192, 0);
constexpr DisplayColour kTextColour = DisplayRgb(192, 192, 192);
constexpr DisplayColour kHighlightColour = DisplayRgb(255, 255, 0);
constexpr DisplayColour kListColour = DisplayRgb(0, 255, 0);
constexpr DisplayColour kNameColour = DisplayRgb(255, 255, 255);

class CMFDPageBase {
public:
    CMFDPageBase(const char* title, Zentrel* mfd, MFDController* controller);

    CMFDPageBase(const CMFDPageBase&) = delete;
    CMFDPageBase& operator=(const CMFDPageBase&) = delete;

    // Recomputes the cell metrics when the surface or the size changed, draws the page title and
    // then the page's content. The canvas is used only while this runs.
    virtual void Draw(DisplayCanvas& canvas);            // slot 0
    virtual void SetSize(int width, int height);         // slot 1
    virtual const char* ButtonLabel(int bt);             // slot 2
    virtual int ButtonMenu(const MFDBUTTONMENU** menu);  // slot 3
    // The selection character of the button, which the display turns into a key code.
    virtual char ButtonToKey(int bt);  // slot 4
    virtual bool ConsumeKey(int key);  // slot 5
    // Makes `next` the display's page. Safe inside the page's own ConsumeKey: the controller
    // destroys a retired page only at its next Update. Without a display nobody takes `next`, so
    // it is destroyed at once.
    virtual void SwitchTo(Zentrel* mfd, CMFDPageBase* next);  // slot 6
    // Draws rows 1 to lastRow; row 0 is the title row.
    virtual void DrawContent(int lastRow);  // slot 7
    // Declared after the page slots so that their order stays as the display expects.
    virtual ~CMFDPageBase();

    // Binds a stored page to a new display of its vessel.
    void AttachToMFD(Zentrel* mfd);
    Zentrel* GetMFD() const { return mfd; }
    const char* GetTitle() const { return title; }

protected:
    // Text at a character cell; rows count from the top, columns from the left.
    void DrawText(int column, int row, const char* text);
    // Text ending at the right edge of the display.
    void DrawTextRight(int row, const char* text);
    // A line across the whole display at the top of the given row.
    void DrawRule(int row);
    void SetColour(DisplayColour colour);
    // The list pages' ',' and '.' keys: move the cursor by `delta` lines (the next draw clamps
    // it) and ask for that draw. Returns true, the keys' result.
    bool MoveCursor(ListCursor& cursor, int delta);
    // The keys every list page binds alike: ',' and '.' move `cursor`, 'M' goes back to the main
    // page. True when `key` was one of them (and so is handled).
    bool ConsumeListKey(int key, ListCursor& cursor);
    // A line of a list at `row`: in the highlight colour when `highlighted`, else in the list
    // colour. Returns `highlighted`, so the caller marks the entry under the cursor.
    bool DrawListLine(int row, bool highlighted, const char* text);

    Zentrel* mfd;
    MFDController* controller;
    int charWidth = 0;
    int charHeight = 0;
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    // The canvas of the draw under way (null outside Draw), and the surface of the last draw.
    DisplayCanvas* canvas = nullptr;
    const void* surface = nullptr;
    char title[kPageTitleSize] = {};
    bool layoutDirty = true;
};

// The button label of a module-wide table: bt 0 to 11, null outside.
const char* PageTableLabel(const char* const* labels, int bt);
// The selection character of a module-wide menu table: 0 outside 0 to 11.
char PageTableKey(const MFDBUTTONMENU* menu, int bt);
// Hands the host a module-wide menu table of 12 entries (through `menu` when it is not null).
int PageTableMenu(const MFDBUTTONMENU* table, const MFDBUTTONMENU** menu);
