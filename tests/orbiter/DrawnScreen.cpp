/*
 * Rebuilds a character grid from the pixel positions of one frame's texts, and carries the frame's
 * size, font cell, lines and labels over beside it. Texts are laid in the order drawn, so a later
 * one replaces the cells it covers.
 */
#include "tests/orbiter/DrawnScreen.h"

namespace zsim::orbiter {

ScreenImage ScreenOf(const DrawnFrame& frame, const std::string& vessel, int display,
                     const std::string& mode, const std::array<std::string, 12>& labels) {
    ScreenImage screen;
    screen.vessel = vessel;
    screen.display = display;
    screen.mode = mode;
    screen.width = frame.width;
    screen.height = frame.height;
    screen.charWidth = frame.charWidth;
    screen.charHeight = frame.charHeight;
    screen.labels = labels;
    screen.lines = frame.lines;
    // Returning here keeps the divisions below from dividing by zero; lines and labels stay filled
    // in.
    if (frame.charWidth <= 0 || frame.charHeight <= 0) {
        screen.Resize(0, 0);
        return screen;
    }
    screen.Resize(frame.width / frame.charWidth, frame.height / frame.charHeight);
    for (const DrawnText& t : frame.texts) {
        // Texts are drawn at whole cells; one a few pixels off still belongs to its cell.
        const int row = (t.y + frame.charHeight / 2) / frame.charHeight;
        int column = (t.x + frame.charWidth / 2) / frame.charWidth;
        if (row < 0 || row >= screen.rows)
            continue;
        for (char c : t.text) {
            // Characters left of the grid are skipped but still counted, so the rest of the text
            // keeps its columns.
            if (column >= 0 && column < screen.columns)
                screen.At(row, column) = {c, t.colour};
            ++column;
        }
    }
    return screen;
}

}  // namespace zsim::orbiter
