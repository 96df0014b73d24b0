// What a display shows, independent of how it was drawn: a grid of character cells with their
// colours, the line segments drawn over them, and the twelve button labels around the screen.
// The host's drawing surface is read into this once per look; the PNG and text writers, the
// terminal player and the automatic pilot all read only this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zsim {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct ScreenCell {
    char ch = ' ';
    Rgb colour;
};

struct ScreenLine {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels
    Rgb colour;
};

struct ScreenImage {
    std::string vessel;
    int display = 1;                      // 1-based
    std::string mode;                     // "Traffic Control", "Comms Radio"
    int width = 400, height = 400;        // pixels
    int charWidth = 10, charHeight = 16;  // pixels per cell
    int columns = 40, rows = 25;
    std::vector<ScreenCell> cells;  // rows × columns, row by row
    std::vector<ScreenLine> lines;
    std::array<std::string, 12> labels;  // buttons 0 to 5 on the left, 6 to 11 on the right
    // Which capture of a display this is: a number no other capture in the process has, so a
    // reader that saw the same number before may keep what it read then. 0 for an image made
    // any other way, which a reader reads afresh every time.
    std::uint64_t capture = 0;

    void Resize(int newColumns, int newRows) {
        columns = newColumns;
        rows = newRows;
        cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), ScreenCell{});
    }
    const ScreenCell& At(int row, int column) const {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                     static_cast<size_t>(column)];
    }
    ScreenCell& At(int row, int column) {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                     static_cast<size_t>(column)];
    }

    // The row's characters without trailing spaces; empty for rows outside the grid.
    std::string RowText(int row) const {
        if (row < 0 || row >= rows)
            return {};
        std::string text;
        for (int c = 0; c < columns; ++c)
            text += At(row, c).ch;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // Characters [column, column + count) of a row, trimmed at both ends.
    std::string Field(int row, int column, int count) const {
        std::string text = RowText(row);
        if (column >= static_cast<int>(text.size()))
            return {};
        text = text.substr(static_cast<size_t>(column), static_cast<size_t>(count));
        size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            return {};
        text.erase(0, first);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // The colour of the row's first visible character (black for an empty row).
    Rgb RowColour(int row) const {
        if (row < 0 || row >= rows)
            return {};
        for (int c = 0; c < columns; ++c)
            if (At(row, c).ch != ' ')
                return At(row, c).colour;
        return {};
    }
    // The page title the Traffic Control mode draws from column 20 of row 0.
    std::string PageTitle() const { return Field(0, 20, columns - 20); }
};

// Where a horizontal line sits among the character rows: a line on the boundary between two
// rows is a rule under the upper one (pages draw the rule under a list heading on the top edge
// of the list's first row); any other line runs through the row it crosses.
struct RowRule {
    int row = 0;
    bool under = false;  // drawn under `row` (an underline), not through it
};
RowRule RuleRow(const ScreenImage& screen, const ScreenLine& line);

// The colour the pages draw the highlighted entry of a list in (and the selected radio).
constexpr Rgb kHighlightColour{255, 255, 0};

// The display as text: the grid rows without trailing spaces, each after a one-character margin
// that holds '>' for a highlighted row (drawn in kHighlightColour; the boot page's yellow is no
// highlight) and ' ' otherwise, then the button labels.
std::string ScreenText(const ScreenImage& screen);

}  // namespace zsim
