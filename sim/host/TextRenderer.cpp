/*
 * Turns a surface's character rows into plain text. Text builds on Rows and joins what it returns,
 * while Framed reads the surface itself, because its right border needs rows at full width.
 */
#include "sim/host/TextRenderer.h"

#include <algorithm>

namespace zsim::TextRenderer {

namespace {

std::string TrimRight(std::string text) {
    const std::size_t end = text.find_last_not_of(' ');
    // A row of nothing but spaces finds no last character and is erased from 0, leaving it empty.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

std::vector<std::string> Rows(const DrawingSurface& surface) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(surface.Rows()));
    for (int r = 0; r < surface.Rows(); ++r) {
        rows.push_back(TrimRight(surface.RowText(r)));
    }
    return rows;
}

std::string Text(const DrawingSurface& surface) {
    std::vector<std::string> rows = Rows(surface);
    // Stops at the first row with text, so blank rows higher up stay and later rows keep their
    // line positions.
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += rows[i];
    }
    return text;
}

std::string Framed(const Display& display) {
    const DrawingSurface& surface = display.Surface();
    const int rows = surface.Rows();
    const int columns = surface.Columns();
    const auto& labels = display.ButtonLabels();
    // Buttons sit beside evenly spaced rows of the display, six on each side.
    auto buttonAt = [rows](int row) -> int {
        for (int b = 0; b < 6; ++b) {
            // Integer division picks the row: with 24 rows, buttons 0 to 5 fall on rows 2, 6, 10,
            // 14, 18 and 22.
            if (row == (2 * b + 1) * rows / 12) {
                return b;
            }
        }
        return -1;
    };
    std::string text = "[" + (display.IsOpen() ? display.ModeName() : std::string("off")) + "]\n";
    const std::string border =
        "      +" + std::string(static_cast<std::size_t>(columns), '-') + "+\n";
    text += border;
    for (int r = 0; r < rows; ++r) {
        const int b = buttonAt(r);
        std::string left = b >= 0 ? labels[static_cast<std::size_t>(b)] : "";
        std::string right = b >= 0 ? labels[static_cast<std::size_t>(b + 6)] : "";
        // Pads or cuts the label to five characters, which with the space after it matches the
        // border's six-space indent.
        left.resize(5, ' ');
        text += left + " |" + surface.RowText(r) + "| " + right;
        text = TrimRight(std::move(text));
        text += '\n';
    }
    text += border;
    return text;
}

}  // namespace zsim::TextRenderer
