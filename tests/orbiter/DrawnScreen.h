// What a display of the simulator shows, rebuilt from what the display module reports it drew
// (its diagnostics, library/util/Diagnostics.h): the texts at their pixel positions and the lines,
// laid into the character grid the pages draw on (row r at y = r x character height, column c at
// x = c x character width), with the button labels the simulator reports. The automatic pilot
// then reads it as it reads zentrel-sim's displays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/output/Screen.h"

namespace zsim::orbiter {

struct DrawnText {
    int x = 0, y = 0;  // pixels, the text's top left
    Rgb colour;
    std::string text;
};

struct DrawnFrame {
    int width = 0, height = 0;          // pixels
    int charWidth = 0, charHeight = 0;  // the display font's cell
    std::vector<DrawnText> texts;
    std::vector<ScreenLine> lines;
};

// A frame whose font cell is not known (no size) gives an empty grid.
ScreenImage ScreenOf(const DrawnFrame& frame, const std::string& vessel, int display,
                     const std::string& mode, const std::array<std::string, 12>& labels);

}  // namespace zsim::orbiter
