// The main page: the link state, the selections, the autopilot line and the offered commands on
// the right-hand buttons; and the command sending behind those buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/pages/PageFixture.h"

namespace pages_test {
namespace {

using ::testing::HasSubstr;

class MainPageTest : public PageTest {
protected:
    void SetUp() override { StartModules(); }
};

TEST_F(MainPageTest, CommunicatingPageShowsLinkSelectionsAndTheContactPrompt) {
    DisplayDriver d = OpenCommunicating("GL-01");
    d.Redraw();
    EXPECT_THAT(d.Row(0), HasSubstr("Traffic Control"));
    EXPECT_EQ(d.Row(2), " Communicating");
    EXPECT_EQ(d.Row(4), " Controller:            Alpha_TWR");
    EXPECT_EQ(d.Row(5), " Selected Base: None");
    EXPECT_EQ(d.Row(6), " Selected Pad: None");
    EXPECT_EQ(d.Row(7), " Selected Vessel: None");
    EXPECT_EQ(d.Row(8), " Selected Docking Port: None");
    EXPECT_EQ(d.Row(9), " Autopilot Disengaged.");

    const std::vector<std::string> labels = d.ButtonLabels();
    const std::vector<std::string> expected = {"PG-",  "PG+", "", "AUTO", "CH", "INFO",
                                               "CNTC", "",    "", "",     "",   ""};
    EXPECT_EQ(labels, expected);
    const auto& menu = d.Get().ButtonMenu();
    ASSERT_EQ(menu.size(), 12u);
    EXPECT_EQ(menu[6].line1, "Contact Controller");
    EXPECT_EQ(menu[6].selchar, '1');
    EXPECT_EQ(menu[0].line2, " (up)");
    EXPECT_EQ(menu[7].selchar, 0);
}

TEST_F(MainPageTest, AutopilotKeyTogglesTheLastLine) {
    DisplayDriver d = OpenOnMain("GL-01");
    EXPECT_TRUE(Press(d, 'A'));
    EXPECT_EQ(d.Row(9), " Autopilot Engaged.");
    EXPECT_TRUE(Press(d, 'A'));
    EXPECT_EQ(d.Row(9), " Autopilot Disengaged.");
}

TEST_F(MainPageTest, PagingWithOneCommandLeavesTheButtonsAlone) {
    DisplayDriver d = OpenCommunicating("GL-01");
    d.Redraw();
    EXPECT_TRUE(Press(d, ']'));
    EXPECT_EQ(d.Label(6), "CNTC");
    EXPECT_TRUE(Press(d, '['));
    EXPECT_EQ(d.Label(6), "CNTC");
    // A command key without a command behind it is consumed and sends nothing.
    EXPECT_TRUE(Press(d, '4'));
    world_.RunFor(2.0);
    EXPECT_EQ(world_.Radio().Count([](const auto& t) { return t.from == "GL-01"; }), 0u)
        << world_.Radio().Format();
}

// Every main page of the module shares one button table. With Traffic Control open on two
// vessels offered different lists, a press must act on the page pressed, whichever drew last.
TEST_F(MainPageTest, ButtonsPressedAlternatelyOnTwoVesselsSendEachItsOwnCommand) {
    DisplayDriver glider = OpenCommunicating("GL-01");
    DisplayDriver lander = OpenCommunicating("GL-02");
    ASSERT_TRUE(glider.Button(6));  // Contact Controller
    ASSERT_TRUE(world_.RunUntil(
        [&] {
            glider.Redraw();
            return glider.Label(7) == "SO";
        },
        30.0))
        << world_.Radio().Format();
    // GL-02 offers only the contact prompt and draws last: its page fills the shared table.
    lander.Redraw();
    ASSERT_EQ(lander.Label(7), "");

    struct Press {
        DisplayDriver* display;
        int button;
        const char* sent;  // what the radio carries from the pressing vessel
        const char* from;
    };
    const Press presses[] = {
        {&glider, 7, "GL-01 signing off", "GL-01"},
        {&lander, 6, "This is GL-02", "GL-02"},
    };
    for (const Press& p : presses) {
        EXPECT_TRUE(p.display->Button(p.button)) << p.sent;
        ASSERT_TRUE(world_.RunUntil([&] { return world_.Radio().Heard(p.sent); }, 5.0))
            << p.sent << "\n"
            << world_.Radio().Format();
        EXPECT_EQ(world_.Radio().Find(p.sent)->from, p.from);
        // The other page draws in between, as the displays do on every step.
        (p.display == &glider ? lander : glider).Redraw();
    }
}

TEST_F(MainPageTest, UnboundKeyIsNotConsumed) {
    DisplayDriver d = OpenOnMain("GL-01");
    EXPECT_FALSE(d.Press('Q'));
    EXPECT_FALSE(d.PressKey(0));
}

// A request that names a base is sent only once the pilot has selected one. Highlighting a base
// on the base list and leaving with 'M' marks a base as chosen on this display while the
// controller still has no selected base; the departure request must then stay unsent instead of
// going out without a base.
TEST_F(MainPageTest, RequestNeedingABaseIsNotSentWithoutASelectedBase) {
    DisplayDriver d = OpenCommunicating("GL-02");
    ASSERT_TRUE(Press(d, '1'));  // Contact Controller
    ASSERT_TRUE(world_.RunUntil(
        [&] {
            d.Redraw();
            return d.Label(6) == "DCLR";
        },
        30.0))
        << world_.Radio().Format();

    GoToBaseList(d);
    Highlight(d, "Bravo");
    ASSERT_TRUE(Press(d, 'M'));
    EXPECT_EQ(d.Row(5), " Selected Base:");  // highlighted, but nothing selected yet

    ASSERT_TRUE(Press(d, '1'));  // Departure Clearance
    world_.RunFor(3.0);
    EXPECT_FALSE(world_.Radio().Heard("Request Clearance")) << world_.Radio().Format();

    GoToBaseList(d);
    Highlight(d, "Bravo");
    ASSERT_TRUE(Press(d, "Return"));
    ASSERT_TRUE(IsTitled(d, "Main"));
    EXPECT_EQ(d.Row(5), " Selected Base: Bravo");
    EXPECT_EQ(d.Row(6), " Selected Pad: None");
    ASSERT_TRUE(Press(d, '1'));
    ASSERT_TRUE(
        world_.RunUntil([&] { return world_.Radio().Heard("Request Clearance to Bravo"); }, 3.0))
        << world_.Radio().Format();
    const auto* request = world_.Radio().Find("Request Clearance to Bravo");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->from, "GL-02");
    EXPECT_EQ(request->to, "Alpha_TWR");
}

TEST_F(MainPageTest, NewDisplayStartsWithoutHighlightsThoughTheControllerKeepsItsBase) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseList(d);
    Highlight(d, "Bravo");
    ASSERT_TRUE(Press(d, 'S'));
    EXPECT_EQ(d.Row(5), " Selected Base: Bravo");

    d.Close();
    ASSERT_TRUE(d.Open(kMode));
    d.Redraw();
    ASSERT_TRUE(IsTitled(d, "Main"));
    EXPECT_EQ(d.Row(5), " Selected Base: None");

    // Re-created after a view change, the display takes the controller's base back.
    d.Get().Close(/*store=*/false);
    ASSERT_TRUE(d.Get().Open(kMode, /*recall=*/true));
    d.Redraw();
    EXPECT_EQ(d.Row(5), " Selected Base: Bravo");
}

}  // namespace
}  // namespace pages_test
