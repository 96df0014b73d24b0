// The device context a display mode draws into: a grid of character cells, each with a character
// and a colour, plus the line segments drawn with MoveToEx and LineTo.
//
// The font is fixed at 10 x 16 pixels (tmAveCharWidth 10, tmHeight 16), so a 400 x 400 display
// has 25 rows of 40 columns. Text drawn at pixel (x, y) starts in column x / 10 of row y / 16;
// what falls outside the grid is dropped. The surface keeps only the last drawing: the display
// clears it before every redraw. Renderers (text, terminal, image) read the cells and lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WinApi.h"
#include "sim/host/Handles.h"

namespace zsim {

// A character and the red, green and blue of its colour, four bytes in the order a screen
// capture keeps its cells (sim/output/Screen.h), so a capture compares and copies a whole grid
// at once. What a colour carries beyond its red, green and blue (a COLORREF's top byte) is not
// kept: nothing shows it.
struct Cell {
    char ch = ' ';
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    COLORREF Colour() const { return RGB(red, green, blue); }
};

struct LineSegment {
    int x1;
    int y1;
    int x2;
    int y2;
    COLORREF colour;
};

class DrawingSurface : public HDC__ {
public:
    static constexpr int kCharWidth = 10;
    static constexpr int kCharHeight = 16;
    static constexpr COLORREF kDefaultTextColour = RGB(0, 255, 0);
    static constexpr COLORREF kTitleColour = RGB(255, 255, 255);

    DrawingSurface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Counts the changes to the cells and lines (clears, text, lines), so a reader can tell
    // whether what it copied last is still what the surface shows.
    std::uint64_t Version() const { return version_; }

    // Blank cells, no lines, default text colour and pen, pen at (0, 0).
    void Clear();
    // New size in pixels; clears.
    void Resize(int width, int height);

    const Cell& At(int row, int column) const;
    // Every cell, row by row (Rows() x Columns()).
    const std::vector<Cell>& Cells() const { return cells_; }
    // The characters of one row, trailing spaces kept; "" for a row outside the grid.
    std::string RowText(int row) const;
    const std::vector<LineSegment>& Lines() const { return lines_; }

    // ---- the drawing calls of host/WinApi.h ------------------------------------------------
    void Text(int x, int y, const char* text, int len);
    COLORREF SetTextColour(COLORREF colour);
    COLORREF TextColour() const { return textColour_; }
    TEXTMETRIC Metrics() const;
    void MoveTo(int x, int y, POINT* previous);
    void LineTo(int x, int y);
    // Default pens 0 to 3 of the host; other indices keep the current pen.
    bool SelectDefaultPen(DWORD index);
    COLORREF PenColour() const { return penColour_; }

private:
    int width_;
    int height_;
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    std::vector<LineSegment> lines_;
    COLORREF textColour_ = kDefaultTextColour;
    COLORREF penColour_ = kDefaultTextColour;
    POINT position_{0, 0};
    std::uint64_t version_ = 0;
};

}  // namespace zsim
