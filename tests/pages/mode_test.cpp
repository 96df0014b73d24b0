// The "Traffic Control" mode itself: the boot page and its animation, the switch to the main
// page, buttons as keys, reopening a display on its stored page, several displays of one
// vessel, and vessels without a radio stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/pages/PageFixture.h"

namespace pages_test {
namespace {

using ::testing::HasSubstr;

class ModeTest : public PageTest {
protected:
    void SetUp() override { StartModules(); }
};

// Stars in the boot page's progress bar: 2 x progress - 1.
int Progress(const DisplayDriver& d) {
    const std::string bar = d.Row(12);
    const auto stars = std::count(bar.begin(), bar.end(), '*');
    return static_cast<int>((stars + 1) / 2);
}

TEST_F(ModeTest, BootPageAnimatesWhileBootingThenTheMainPageFollows) {
    DisplayDriver d = world_.Open(world_.FindVessel("GL-01"), 1, kMode);
    d.Redraw();
    EXPECT_THAT(d.Row(0), HasSubstr("Traffic Control"));
    EXPECT_TRUE(IsTitled(d, "Boot")) << d.Text();
    // 40 columns and 24 content rows: the picture starts at column 16, row 9.
    EXPECT_EQ(d.Row(9), std::string(16, ' ') + " ZENTREL");
    EXPECT_EQ(d.Row(10), std::string(16, ' ') + "   MFD");
    EXPECT_EQ(d.Row(11), "");
    EXPECT_EQ(d.ColourAt(9, 17), RGB(255, 255, 0));
    for (int bt = 0; bt < 12; ++bt) {
        EXPECT_EQ(d.Label(bt), "") << bt;
        EXPECT_FALSE(d.Button(bt)) << bt;
    }
    EXPECT_FALSE(d.Press('I'));

    // One frame per draw: the bar bounces between one and nine stars.
    for (int i = 0; i < 10 && Progress(d) != 1; ++i) {
        d.Redraw();
    }
    ASSERT_EQ(Progress(d), 1);
    EXPECT_EQ(d.Row(12), std::string(16 + 4, ' ') + "*");
    const int expected[] = {2, 3, 4, 5, 4, 3, 2, 1, 2};
    for (int p : expected) {
        d.Redraw();
        EXPECT_EQ(Progress(d), p) << d.Row(12);
    }
    d.Redraw();  // progress 3
    EXPECT_EQ(d.Row(12), std::string(16 + 2, ' ') + "*****");

    ASSERT_TRUE(world_.RunUntil([&] { return IsTitled(d, "Main"); }, 10.0));
    EXPECT_EQ(d.Row(2), " Locating");
}

// Pressing a button is typing its selection character; 'W' has no key code and so selects
// nothing on any page.
struct ButtonRow {
    const char* from;  // page title where the button is pressed
    int button;
    const char* to;  // page title afterwards, "" when the press is refused
};

class ButtonTest : public ModeTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ButtonTest, ButtonSwitchesAsItsKeyWould) {
    const ButtonRow row = GetParam();
    DisplayDriver d = OpenOnMain("GL-01");
    // Reach the page of the row through buttons alone.
    const std::string from = row.from;
    if (from == "Information" || from == "Base List" || from == "Ship List") {
        ASSERT_TRUE(d.Button(5));
        d.Redraw();
    }
    if (from == "Base List") {
        ASSERT_TRUE(d.Button(0));
        d.Redraw();
    }
    if (from == "Ship List") {
        ASSERT_TRUE(d.Button(1));
        d.Redraw();
    }
    if (from == "Comms History") {
        ASSERT_TRUE(d.Button(4));
        d.Redraw();
    }
    ASSERT_TRUE(IsTitled(d, row.from)) << d.Text();

    const bool consumed = d.Button(row.button);
    d.Redraw();
    if (std::string(row.to).empty()) {
        EXPECT_FALSE(consumed);
        EXPECT_TRUE(IsTitled(d, row.from));
    } else {
        EXPECT_TRUE(consumed);
        EXPECT_TRUE(IsTitled(d, row.to)) << d.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ButtonTest,
    ::testing::Values(ButtonRow{"Main", 5, "Information"}, ButtonRow{"Main", 4, "Comms History"},
                      ButtonRow{"Main", 2, ""}, ButtonRow{"Main", 7, ""},
                      ButtonRow{"Information", 0, "Base List"},
                      ButtonRow{"Information", 1, "Ship List"}, ButtonRow{"Information", 5, "Main"},
                      ButtonRow{"Information", 8, ""}, ButtonRow{"Comms History", 5, "Main"},
                      ButtonRow{"Comms History", 11, ""}, ButtonRow{"Base List", 5, "Main"},
                      ButtonRow{"Base List", 9, ""}, ButtonRow{"Ship List", 5, "Main"},
                      ButtonRow{"Ship List", 8, ""}),
    [](const ::testing::TestParamInfo<ButtonRow>& info) {
        std::string name = info.param.from;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name + "_" + std::to_string(info.param.button);
    });

TEST_F(ModeTest, ButtonIgnoresEventsOtherThanLeftButtonDown) {
    DisplayDriver d = OpenOnMain("GL-01");
    EXPECT_FALSE(d.Get().PressButton(5, 0));
    EXPECT_FALSE(d.Get().PressButton(5, 2));
    d.Redraw();
    EXPECT_TRUE(IsTitled(d, "Main"));
}

TEST_F(ModeTest, ReopenedDisplayReturnsToTheStoredPageWithItsCursor) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseList(d);
    Highlight(d, "Bravo");
    const int row = RowOf(d, "Bravo");

    ASSERT_TRUE(d.Open("Comms Radio"));
    world_.RunFor(1.0);
    ASSERT_TRUE(d.Open(kMode));
    d.Redraw();
    EXPECT_TRUE(IsTitled(d, "Base List")) << d.Text();
    EXPECT_EQ(d.ColourAt(row, 2), kHighlight) << d.Text();
    EXPECT_TRUE(Press(d, 'I'));
    EXPECT_EQ(d.Row(1).rfind(" Bravo ", 0), 0u) << d.Row(1);
}

// Two displays of one vessel may show the same stored page. Closing the display the page was
// last bound to must not leave the other one with a page that refers to it.
TEST_F(ModeTest, SecondDisplaySharingThePageCanCloseFirst) {
    DisplayDriver left = OpenOnMain("GL-01", 1);
    DisplayDriver right = world_.Open(world_.FindVessel("GL-01"), 2, kMode);
    right.Redraw();
    ASSERT_TRUE(IsTitled(right, "Main"));
    right.Close();

    ASSERT_TRUE(Press(left, 'I'));
    EXPECT_TRUE(IsTitled(left, "Information")) << left.Text();
    world_.RunFor(1.0);
    ASSERT_TRUE(Press(left, 'M'));
    EXPECT_TRUE(IsTitled(left, "Main"));
}

TEST_F(ModeTest, PagesLeftBehindDoNotPileUp) {
    DisplayDriver d = OpenOnMain("GL-01");
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(d.Press('I'));
        ASSERT_TRUE(d.Press('M'));
        world_.Step();
    }
    d.Redraw();
    EXPECT_TRUE(IsTitled(d, "Main"));
}

TEST_F(ModeTest, VesselWithoutRadioStackShowsANoticeAndHandlesNothing) {
    DisplayDriver d = world_.Open(world_.FindVessel("Cargo-7"), 1, kMode);
    world_.RunFor(6.0);
    d.Redraw();
    EXPECT_THAT(d.Row(0), HasSubstr("Traffic Control"));
    EXPECT_EQ(d.Row(2), " No radio stack on this vessel.");
    EXPECT_FALSE(d.Press('I'));
    EXPECT_FALSE(d.Button(5));
    for (int bt = 0; bt < 12; ++bt) {
        EXPECT_EQ(d.Label(bt), "");
    }
    d.Close();
    ASSERT_TRUE(d.Open(kMode));
    d.Redraw();
    EXPECT_EQ(d.Row(2), " No radio stack on this vessel.");
}

}  // namespace
}  // namespace pages_test
