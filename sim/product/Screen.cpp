/*
 * Lays a captured screen out as plain text: the character rows first, then labels 0 to 5 on the
 * left line and 6 to 11 on the right, empty ones shown as four blanks.
 */
#include "sim/product/Screen.h"

namespace zsim {

std::string ScreenText(const ScreenImage& s) {
    std::string text;
    for (int r = 0; r < s.rows; ++r)
        text += s.RowText(r) + "\n";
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
