/*
 * Checks how ScreenOf turns a frame's pixel-placed texts into a character grid, with one frame
 * that covers offset, clipped and off-screen texts and one that has no character cell size.
 */
#include <gtest/gtest.h>

#include "tests/orbiter/DrawnScreen.h"

namespace zsim::orbiter {
namespace {

TEST(DrawnScreen, LaysTheDrawnTextsIntoTheCharacterGrid) {
    DrawnFrame frame;
    frame.width = 256;
    frame.height = 256;
    frame.charWidth = 8;
    frame.charHeight = 12;
    const Rgb yellow{255, 255, 0}, grey{192, 192, 192};
    frame.texts = {
        {160, 0, {192, 192, 0}, "Main"},      // the page title from column 20
        {8, 24, grey, "1 CNTC Contact"},      // row 2
        {9, 35, yellow, "> Brighton Beach"},  // a pixel off: still row 3, column 1
        {248, 48, grey, "cut at the edge"},   // the grid has 32 columns
        {0, 400, grey, "below the screen"},
    };
    frame.lines = {{0, 12, 256, 12, grey}};
    std::array<std::string, 12> labels{};
    labels[6] = "CNTC";
    const ScreenImage s = ScreenOf(frame, "GL-01", 1, "Traffic Control", labels);
    // 256 / 8 gives 32 columns, and 256 / 12 gives 21 whole rows; the 4 pixels left over make no
    // row.
    EXPECT_EQ(s.columns, 32);
    EXPECT_EQ(s.rows, 21);
    EXPECT_EQ(s.PageTitle(), "Main");
    EXPECT_EQ(s.RowText(2), " 1 CNTC Contact");
    EXPECT_EQ(s.RowText(3), " > Brighton Beach");
    EXPECT_EQ(s.RowColour(3), yellow);
    // x 248 is column 31, the last one, so just the first letter fits.
    EXPECT_EQ(s.RowText(4), std::string(31, ' ') + "c");
    EXPECT_EQ(s.labels[6], "CNTC");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.vessel, "GL-01");
}

TEST(DrawnScreen, AFrameWithoutAFontCellIsAnEmptyGrid) {
    DrawnFrame frame;
    frame.width = 256;
    frame.height = 256;
    // The cell size stays unset, so there is nothing to divide the screen by.
    frame.texts = {{0, 0, {}, "text"}};
    const ScreenImage s = ScreenOf(frame, "GL-01", 2, "Comms Radio", {});
    EXPECT_EQ(s.rows, 0);
    EXPECT_EQ(s.RowText(0), "");
}

}  // namespace
}  // namespace zsim::orbiter
