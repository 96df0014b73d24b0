/*
 * Keeps a drawing as data: text goes into a fixed character grid by dividing its pixel position,
 * while lines are stored in a list in pixels. Resize rebuilds the grid and ends in Clear, which
 * also resets colours, pen and position, so no drawing state carries over to the next picture.
 * Clears, text and lines raise the version that readers compare.
 */
#include "sim/host/DrawingSurface.h"

#include <bit>
#include <cstring>

namespace zsim {

namespace {

// Rounds down where C++ division rounds towards zero, so pixels just left of or above the grid
// don't land in cell 0: -5 / 10 gives -1, while -20 / 10 stays -2. The divisor must be positive.
int FloorDiv(int value, int divisor) {
    int q = value / divisor;
    if (value % divisor != 0 && value < 0) {
        --q;
    }
    return q;
}

constexpr COLORREF kPens[] = {RGB(0, 255, 0), RGB(0, 160, 0), RGB(255, 255, 255), RGB(255, 255, 0)};

}  // namespace

DrawingSurface::DrawingSurface(int width, int height) {
    Resize(width, height);
}

void DrawingSurface::Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    // A partial cell at the edge is dropped: 405 pixels give 40 columns.
    columns_ = width_ / kCharWidth;
    rows_ = height_ / kCharHeight;
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), Cell{});
    Clear();
}

void DrawingSurface::Clear() {
    // Keeps the storage: a redraw every step must not allocate.
    ++version_;
    // A blank cell stored as one word: the compiler then clears a whole grid in wide stores,
    // where four byte stores per cell take a crowd's displays measurably long.
    const std::uint32_t blank = std::bit_cast<std::uint32_t>(Cell{});
    // The bit_cast above compiles only while Cell is exactly four bytes and trivially copyable.
    for (Cell& cell : cells_) {
        std::memcpy(static_cast<void*>(&cell), &blank, sizeof blank);
    }
    lines_.clear();
    textColour_ = kDefaultTextColour;
    penColour_ = kPens[0];
    position_ = {0, 0};
}

const Cell& DrawingSurface::At(int row, int column) const {
    // Static, so the reference returned for a position outside the grid stays valid; one into the
    // grid may dangle after Resize.
    static const Cell blank{};
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        return blank;
    }
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

std::string DrawingSurface::RowText(int row) const {
    if (row < 0 || row >= rows_) {
        return {};
    }
    std::string text(static_cast<std::size_t>(columns_), ' ');
    for (int c = 0; c < columns_; ++c) {
        text[static_cast<std::size_t>(c)] = At(row, c).ch;
    }
    return text;
}

void DrawingSurface::Text(int x, int y, const char* text, int len) {
    ++version_;
    if (text == nullptr || len <= 0) {
        return;
    }
    const int row = FloorDiv(y, kCharHeight);
    if (row < 0 || row >= rows_) {
        return;
    }
    const int column = FloorDiv(x, kCharWidth);
    const auto red = static_cast<std::uint8_t>(GetRValue(textColour_));
    const auto green = static_cast<std::uint8_t>(GetGValue(textColour_));
    const auto blue = static_cast<std::uint8_t>(GetBValue(textColour_));
    // A terminator ends the text even when `len` claims more: nothing past it is read.
    for (int i = 0; i < len && text[i] != '\0'; ++i) {
        const int c = column + i;
        // Text starting left of the grid loses only its hidden part: x = -25 gives column -3, so
        // the first three characters are skipped.
        if (c < 0) {
            continue;
        }
        if (c >= columns_) {
            break;
        }
        // Unsigned, so bytes from 128 up are kept; control characters, newline included, each
        // become one space.
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(c)] =
            Cell{ch < 32 ? ' ' : static_cast<char>(ch), red, green, blue};
    }
}

COLORREF DrawingSurface::SetTextColour(COLORREF colour) {
    const COLORREF previous = textColour_;
    textColour_ = colour;
    return previous;
}

TEXTMETRIC DrawingSurface::Metrics() const {
    TEXTMETRIC tm{};
    tm.tmHeight = kCharHeight;
    // Ascent and descent must add up to the cell height: 13 + 3 = 16.
    tm.tmAscent = 13;
    tm.tmDescent = 3;
    tm.tmAveCharWidth = kCharWidth;
    tm.tmMaxCharWidth = kCharWidth;
    return tm;
}

void DrawingSurface::MoveTo(int x, int y, POINT* previous) {
    if (previous != nullptr) {
        *previous = position_;
    }
    position_ = {x, y};
}

void DrawingSurface::LineTo(int x, int y) {
    ++version_;
    // The pen colour is stored per segment, so a later pen change leaves earlier lines alone.
    lines_.push_back(
        {static_cast<int>(position_.x), static_cast<int>(position_.y), x, y, penColour_});
    position_ = {x, y};
}

bool DrawingSurface::SelectDefaultPen(DWORD index) {
    if (index < sizeof kPens / sizeof kPens[0]) {
        penColour_ = kPens[index];
    }
    return true;
}

}  // namespace zsim
