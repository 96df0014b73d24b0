/*
 * Places lines among the character rows and turns a ScreenImage into plain text, reading nothing
 * but the image.
 */
#include "sim/output/Screen.h"

#include <algorithm>

namespace zsim {

RowRule RuleRow(const ScreenImage& s, const ScreenLine& l) {
    const int height = std::max(1, s.charHeight);
    const int y = std::min(l.y0, l.y1);
    // With rows of 16 pixels, y = 32 is a rule under row 1 and y = 40 runs through row 2. At y = 0
    // there is no row above, so the line counts as through row 0.
    if (y > 0 && y % height == 0 && y / height <= s.rows)
        return {y / height - 1, true};
    return {std::clamp(y / height, 0, std::max(0, s.rows - 1)), false};
}

std::string ScreenText(const ScreenImage& s) {
    std::string text;
    const bool boot = s.PageTitle() == "Boot";
    for (int r = 0; r < s.rows; ++r) {
        const std::string row = s.RowText(r);
        const bool highlighted = !boot && !row.empty() && s.RowColour(r) == kHighlightColour;
        text += (highlighted ? ">" : " ") + row + "\n";
    }
    for (int side = 0; side < 2; ++side) {
        text += side == 0 ? "left: " : "right:";
        for (int b = side * 6; b < side * 6 + 6; ++b) {
            const std::string& label = s.labels[static_cast<size_t>(b)];
            text += " [" + (label.empty() ? std::string("    ") : label) + "]";
        }
        text += "\n";
    }
    return text;
}

}  // namespace zsim
