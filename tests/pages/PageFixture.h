// A simulator root with both real modules and the bundled traffic configuration, the default
// world, and a "Traffic Control" display driven by key presses and read as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace pages_test {

using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

inline constexpr const char* kMode = "Traffic Control";
inline constexpr COLORREF kHighlight = RGB(255, 255, 0);
inline constexpr COLORREF kListLine = RGB(0, 255, 0);

// The page title stands at column 20 of row 0, beside the mode's title.
inline bool IsTitled(const DisplayDriver& d, std::string_view title) {
    const std::string row = d.Row(0);
    return row.size() >= 20 + title.size() && row.compare(20, std::string::npos, title) == 0;
}

class PageTest : public ::testing::Test {
protected:
    PageTest() : root_("pages"), world_(TestWorld::kDefault) {}

    // Lets a test add bases, pads, vessels and configuration files before the modules start.
    void StartModules() {
        root_.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
        root_.CopyTree(std::string(ZENTREL_SOURCE_DIR) + "/root/Config", "Config");
        ASSERT_NE(world_.LoadModule(root_.ZentrelPath()), nullptr);
        world_.Start();
    }

    // Opens the mode on a vessel and waits until booting is over and the main page shows.
    DisplayDriver OpenOnMain(const char* vessel, int number = 1) {
        DisplayDriver d = world_.Open(world_.FindVessel(vessel), number, kMode);
        EXPECT_TRUE(world_.RunUntil([&] { return IsTitled(d, "Main"); }, 10.0)) << d.Text();
        return d;
    }

    DisplayDriver OpenCommunicating(const char* vessel, int number = 1) {
        DisplayDriver d = OpenOnMain(vessel, number);
        // The contact prompt is offered in the step after contact is made.
        EXPECT_TRUE(world_.RunUntil(
            [&] {
                d.Redraw();
                return d.Row(2) == " Communicating" && d.Label(6) == "CNTC";
            },
            10.0))
            << d.Text();
        return d;
    }

    // Presses a key and lets the display draw what it changed.
    bool Press(DisplayDriver& d, char c) {
        const bool consumed = d.Press(c);
        d.Redraw();
        return consumed;
    }
    bool Press(DisplayDriver& d, std::string_view key) {
        const bool consumed = d.Press(key);
        d.Redraw();
        return consumed;
    }

    // The row (from 1) whose text contains `text`, -1 when none.
    static int RowOf(const DisplayDriver& d, std::string_view text) {
        const auto rows = d.Rows();
        for (int r = 1; r < static_cast<int>(rows.size()); ++r) {
            if (rows[static_cast<size_t>(r)].find(text) != std::string::npos) {
                return r;
            }
        }
        return -1;
    }

    // Main page -> Information -> Base List, waiting for the controller's first base list.
    void GoToBaseList(DisplayDriver& d) {
        ASSERT_TRUE(Press(d, 'I'));
        ASSERT_TRUE(Press(d, 'B'));
        ASSERT_TRUE(IsTitled(d, "Base List")) << d.Text();
        ASSERT_TRUE(world_.RunUntil(
            [&] {
                d.Redraw();
                return !d.Row(2).empty();
            },
            10.0));
    }

    void GoToShipList(DisplayDriver& d) {
        ASSERT_TRUE(Press(d, 'I'));
        ASSERT_TRUE(Press(d, 'S'));
        ASSERT_TRUE(IsTitled(d, "Ship List")) << d.Text();
        ASSERT_TRUE(world_.RunUntil(
            [&] {
                d.Redraw();
                return !d.Row(2).empty();
            },
            10.0));
    }

    // Moves the cursor of a list page from nothing to the line showing `text`; the page's first
    // line is on `firstRow`.
    void Highlight(DisplayDriver& d, std::string_view text, int firstRow = 2) {
        const int row = RowOf(d, text);
        ASSERT_GE(row, firstRow) << d.Text();
        for (int i = 0; i < row - firstRow + 1; ++i) {
            d.Press('.');
        }
        d.Redraw();
        ASSERT_EQ(d.ColourAt(row, 2), kHighlight) << d.Text();
    }

    TempRoot root_;
    TestWorld world_;
};

}  // namespace pages_test
