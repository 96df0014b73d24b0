/*
 * Draws one small sample screen as a picture, as a PNG file and as plain text, and checks each
 * result. Sample supplies the screen to the tests, and PixelAt reads single pixels back from a
 * rendered Picture. The last test checks how RuleRow assigns a horizontal line's pixel height to a
 * text row.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "sim/output/PngRenderer.h"

namespace zsim {
namespace {

// A screen of 40 columns by 25 rows. Cells are addressed by row and column but lines by pixel;
// with cells of 10 by 16 pixels, y = 32 is the boundary between rows 1 and 2.
ScreenImage Sample() {
    ScreenImage s;
    s.Resize(40, 25);
    const std::string text = "Traffic Control";
    for (size_t i = 0; i < text.size(); ++i)
        s.At(0, static_cast<int>(i)) = {text[i], {255, 255, 255}};
    s.At(3, 5) = {'#', {255, 255, 0}};
    s.lines.push_back({0, 32, 399, 32, {0, 255, 0}});
    s.labels[0] = "PG-";
    s.labels[6] = "CNTC";
    return s;
}

// Pixels are three bytes each, row after row with no padding. There is no bounds check, so x and y
// must lie inside the picture.
Rgb PixelAt(const Picture& p, int x, int y) {
    const std::uint8_t* px =
        &p.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) *
               3];
    return {px[0], px[1], px[2]};
}

TEST(PngRenderer, DrawsCellsLinesAndTheFrame) {
    PngRenderer renderer;
    ASSERT_TRUE(renderer.Ready()) << renderer.Error();
    ScreenImage s = Sample();
    Picture p = renderer.Render(s);
    EXPECT_EQ(p.width, 400 + 2 * PngRenderer::kSide);
    EXPECT_EQ(p.height, 400 + 2 * PngRenderer::kTopBottom);

    // The '#' of row 3, column 5 leaves yellow pixels inside its cell and nowhere near.
    int yellow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 10; ++x) {
            // The cell starts at 5 * 10 = 50 across and 3 * 16 = 48 down, counted from the
            // screen's corner inside the frame.
            Rgb c = PixelAt(p, PngRenderer::kSide + 50 + x, PngRenderer::kTopBottom + 48 + y);
            if (c.r > 128 && c.g > 128 && c.b < 64)
                ++yellow;
        }
    EXPECT_GT(yellow, 5);
    // The separator line in green across the screen.
    EXPECT_EQ(PixelAt(p, PngRenderer::kSide + 200, PngRenderer::kTopBottom + 32), (Rgb{0, 255, 0}));
    // The screen is dark where nothing is drawn; the frame is not.
    Rgb screen = PixelAt(p, PngRenderer::kSide + 300, PngRenderer::kTopBottom + 300);
    EXPECT_LT(screen.r + screen.g + screen.b, 40);
    Rgb frame = PixelAt(p, 2, 2);
    EXPECT_GT(frame.r + frame.g + frame.b, 100);
}

TEST(PngRenderer, WritesAPngFile) {
    PngRenderer renderer;
    const std::string path =
        (std::filesystem::temp_directory_path() / "zentrel-png-test.png").string();
    ASSERT_TRUE(renderer.WritePng(Sample(), path)) << renderer.Error();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::filesystem::remove(path);
}

TEST(ScreenText, ListsRowsWithTheHighlightedOneMarkedThenTheButtonLabels) {
    std::string text = ScreenText(Sample());
    // One leading space, 15 characters and the newline make 17; the row's empty cells to the right
    // are not printed.
    EXPECT_EQ(text.substr(0, 17), " Traffic Control\n");
    EXPECT_NE(text.find("\n \n>     #\n"), std::string::npos) << text;  // the highlighted row
    EXPECT_NE(text.find("left:  [PG-] [    ]"), std::string::npos);
    EXPECT_NE(text.find("right: [CNTC]"), std::string::npos);
}

TEST(ScreenText, ARuleOnARowBoundaryIsUnderTheUpperRowAndAnyOtherThroughItsRow) {
    ScreenImage s = Sample();
    struct Row {
        int y;
        RowRule expected;
    };
    // A height of 32 is 2 * 16, a boundary, so the rule is under row 1, while 40 runs through row
    // 2. Height 0 has no row above it and stays with row 0. The bottom edge, 400, is under row 24,
    // and 9999 is clamped to that last row.
    for (const Row& row : {Row{2 * 16, {1, true}}, Row{2 * 16 + 8, {2, false}}, Row{0, {0, false}},
                           Row{25 * 16, {24, true}}, Row{9999, {24, false}}}) {
        RowRule rule = RuleRow(s, ScreenLine{0, row.y, 400, row.y, {}});
        EXPECT_EQ(rule.row, row.expected.row) << row.y;
        EXPECT_EQ(rule.under, row.expected.under) << row.y;
    }
}

}  // namespace
}  // namespace zsim
