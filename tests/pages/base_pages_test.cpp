// The base list, base information and pad list ("VTOL Information") pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/pages/PageFixture.h"

namespace pages_test {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

// Walks the pages from the base list to a base's information and on to its pads, by key presses,
// and checks the drawn rows and their colours. The title row tells which page is showing, yellow
// marks the highlighted line, and the choices made on the way show up on the main page or in the
// radio readout of row 1. Each list starts with nothing highlighted, so a test moves the cursor
// before it selects or tunes. The paging test builds its own world, with a base that has more pads
// than one page holds.
class BasePagesTest : public PageTest {
protected:
    void SetUp() override { StartModules(); }

    // Base list -> highlighted base -> its information page.
    void GoToBaseInformation(DisplayDriver& d, const char* base) {
        GoToBaseList(d);
        Highlight(d, base);
        ASSERT_TRUE(Press(d, 'I'));
        ASSERT_TRUE(IsTitled(d, "Base Information")) << d.Text();
    }
};

TEST_F(BasePagesTest, BaseListShowsTheBasesOfThePlanetNearestFirst) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseList(d);
    EXPECT_EQ(d.Row(1), " BASE                           DIST");
    EXPECT_THAT(d.Row(2), StartsWith(" Alpha                         "));
    EXPECT_THAT(d.Row(2), EndsWith("40K"));
    EXPECT_THAT(d.Row(3), StartsWith(" Bravo "));
    EXPECT_THAT(d.Row(4), StartsWith(" Delta "));
    EXPECT_THAT(d.Row(5), StartsWith(" Charlie "));
    EXPECT_EQ(d.Row(6), "");  // Tycho is on the Moon
    EXPECT_EQ(d.Get().Surface().Lines().size(), 1u);
}

TEST_F(BasePagesTest, BaseListCursorStartsOnNothingAndStopsAtTheLastBase) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseList(d);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(d.ColourAt(row, 2), kListLine) << row;
    }
    // Moving up with nothing highlighted is consumed but leaves the list without a highlight; the
    // first step down then lands on row 2.
    EXPECT_TRUE(Press(d, ','));
    EXPECT_EQ(d.ColourAt(2, 2), kListLine);
    EXPECT_TRUE(Press(d, '.'));
    EXPECT_EQ(d.ColourAt(2, 2), kHighlight);  // the nearest base
    // Ten more steps are far more than the four bases need. These presses skip the redraw, so one
    // has to follow before the colours are read.
    for (int i = 0; i < 10; ++i) {
        d.Press('.');
    }
    d.Redraw();
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(d.ColourAt(row, 2), kListLine) << row;
    }
    EXPECT_EQ(d.ColourAt(5, 2), kHighlight);
    // Clamped to the last line: one step up is the line above.
    EXPECT_TRUE(Press(d, ','));
    EXPECT_EQ(d.ColourAt(4, 2), kHighlight);
    EXPECT_TRUE(Press(d, '/'));
    // Press reports whether the page consumed the key, and Q means nothing to this one.
    EXPECT_FALSE(d.Press('Q'));
}

TEST_F(BasePagesTest, SelectKeepsThePadWhileReturnClearsIt) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseInformation(d, "Alpha");
    ASSERT_TRUE(Press(d, 'V'));
    // Pad lines start on row 3 below two header rows, so 110.30 on row 5 takes 5 - 3 + 1 = 3 steps
    // down, which is pad 3.
    Highlight(d, "110.30", 3);
    ASSERT_TRUE(Press(d, "Return"));
    ASSERT_TRUE(IsTitled(d, "Main"));
    EXPECT_EQ(d.Row(5), " Selected Base: Alpha");
    EXPECT_EQ(d.Row(6), " Selected Pad: 3");

    // Both S and Return lead back to the main page, so the walk can start over. The cursor must be
    // on nothing again by then, as Highlight counts its steps from there.
    GoToBaseList(d);
    Highlight(d, "Bravo");
    ASSERT_TRUE(Press(d, 'S'));
    EXPECT_EQ(d.Row(5), " Selected Base: Bravo");
    // S replaces the base alone: the pad number picked at Alpha stays beside the new base. Return
    // below resets it to None.
    EXPECT_EQ(d.Row(6), " Selected Pad: 3");

    GoToBaseList(d);
    Highlight(d, "Delta");
    ASSERT_TRUE(Press(d, "Return"));
    EXPECT_EQ(d.Row(5), " Selected Base: Delta");
    EXPECT_EQ(d.Row(6), " Selected Pad: None");
}

TEST_F(BasePagesTest, BaseInformationListsTheControllersAndTunesTheChosenRadio) {
    // Contact comes first so that COM1 is already on the tower's 118.00 when row 1 is read.
    DisplayDriver d = OpenCommunicating("GL-01");
    GoToBaseInformation(d, "Alpha");
    EXPECT_THAT(d.Row(1), StartsWith(" Alpha "));
    EXPECT_THAT(d.Row(1), EndsWith("COMMS1 118.00"));
    EXPECT_EQ(d.Row(1).size(), 40u);
    EXPECT_EQ(d.ColourAt(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(d.Row(2), " Location:");
    EXPECT_EQ(d.Row(4), " Traffic Controllers:");
    EXPECT_EQ(d.Row(5), "    Controller      Freq    In Range");
    EXPECT_EQ(d.Row(6), "    Tower           118.00     Y");
    EXPECT_EQ(d.Row(7), "    Ground          121.90     N");  // 40 km out, ground reaches 10 km
    EXPECT_EQ(d.Row(8), "    Planet          121.50     Y");

    // S switches which radio row 1 shows, and U tunes that radio to the highlighted controller.
    // Here COMMS2 goes from 121.50 to 118.00 while COMMS1 keeps its own frequency.
    EXPECT_TRUE(Press(d, 'S'));
    EXPECT_THAT(d.Row(1), EndsWith("COMMS2 121.50"));
    EXPECT_TRUE(Press(d, 'U'));  // no line highlighted: nothing to tune to
    EXPECT_THAT(d.Row(1), EndsWith("COMMS2 121.50"));
    EXPECT_TRUE(Press(d, '.'));
    EXPECT_EQ(d.ColourAt(6, 4), kHighlight);
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_THAT(d.Row(1), EndsWith("COMMS2 118.00"));
    EXPECT_TRUE(Press(d, 'S'));
    EXPECT_THAT(d.Row(1), EndsWith("COMMS1 118.00"));

    for (int i = 0; i < 5; ++i) {
        d.Press('.');
    }
    d.Redraw();
    EXPECT_EQ(d.ColourAt(8, 4), kHighlight);  // clamped to the planet line
    EXPECT_TRUE(Press(d, 'L'));
    EXPECT_TRUE(IsTitled(d, "Base List"));
}

TEST_F(BasePagesTest, MissingControllersShowDashesAndCannotBeTuned) {
    DisplayDriver d = OpenCommunicating("GL-01");
    GoToBaseInformation(d, "Delta");
    EXPECT_EQ(d.Row(6), "    Tower           ------     -");
    EXPECT_EQ(d.Row(7), "    Ground          121.70     N");
    // The first step down highlights the tower line although it holds only dashes. U is still
    // consumed, but the radio keeps 118.00.
    EXPECT_TRUE(Press(d, '.'));
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_THAT(d.Row(1), EndsWith("COMMS1 118.00"));
    // Gives the radio a second to react, so that a lost contact would show on the main page.
    world_.RunFor(1.0);
    EXPECT_TRUE(Press(d, 'M'));
    EXPECT_EQ(d.Row(2), " Communicating");
}

TEST_F(BasePagesTest, PadListShowsIlsAndStatusAndTunesTheNavReceiver) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToBaseInformation(d, "Alpha");
    ASSERT_TRUE(Press(d, 'V'));
    ASSERT_TRUE(IsTitled(d, "VTOL Information")) << d.Text();
    EXPECT_THAT(d.Row(1), StartsWith(" Alpha "));
    // The receiver's starting frequency is left open, so only its format is checked until U sets
    // it.
    EXPECT_THAT(d.Row(1), ::testing::ContainsRegex("NAV1 [0-9]{3}\\.[0-9]{2}$"));
    EXPECT_EQ(d.Row(2), "    Pad   ILS    Status");
    EXPECT_EQ(d.Row(3), "      1  110.10  free");
    EXPECT_EQ(d.Row(4), "      2  110.20  occuppied");  // GL-02 stands there
    EXPECT_EQ(d.Row(5), "      3  110.30  free");
    EXPECT_EQ(d.Row(6), "      4  ------  free");
    EXPECT_EQ(d.Row(7), "");

    // Return without a highlighted pad is consumed but neither selects anything nor leaves the
    // page.
    EXPECT_TRUE(Press(d, "Return"));  // no pad highlighted
    EXPECT_TRUE(IsTitled(d, "VTOL Information"));

    Highlight(d, "110.10", 3);
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_THAT(d.Row(1), EndsWith("NAV1 110.10"));
    // N switches between the two receivers; the second press shows that NAV1 kept the frequency
    // tuned above.
    EXPECT_TRUE(Press(d, 'N'));
    EXPECT_THAT(d.Row(1), ::testing::ContainsRegex("NAV2 [0-9]{3}\\.[0-9]{2}$"));
    EXPECT_TRUE(Press(d, 'N'));
    EXPECT_THAT(d.Row(1), EndsWith("NAV1 110.10"));

    // A pad without landing transmitter cannot be tuned to.
    for (int i = 0; i < 3; ++i) {
        // From pad 1 on row 3, three steps down reach pad 4 on row 6.
        d.Press('.');
    }
    d.Redraw();
    EXPECT_EQ(d.ColourAt(6, 2), kHighlight);
    const std::string before = d.Row(1);
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_EQ(d.Row(1), before);

    EXPECT_TRUE(Press(d, 'B'));
    EXPECT_TRUE(IsTitled(d, "Base Information"));
    EXPECT_THAT(d.Row(1), StartsWith(" Alpha "));
}

// A base with more pads than fit: pages of pageSize pads, a new page highlights nothing.
TEST(PadListPagingTest, ElevenPadsInPagesOfTen) {
    // The extra base has to exist before the modules start, and the fixture above starts them in
    // SetUp, before a test body runs.
    TempRoot root("pad-paging");
    TestWorld world(TestWorld::kDefault);
    auto* earth = world.FindBody("Earth");
    auto echo = world.AddBase(earth, "Echo", 28.5, -81.0);
    for (int i = 0; i < 11; ++i) {
        // Pads 1 to 10 get 115.00 to 115.45 in steps of 0.05. The eleventh gets 0.0, which means
        // no transmitter and is listed as dashes.
        echo.Pad(0, 40.0 * i, i < 10 ? 115.00 + 0.05 * i : 0.0);
    }
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
    root.CopyTree(std::string(ZENTREL_SOURCE_DIR) + "/root/Config", "Config");
    ASSERT_NE(world.LoadModule(root.ZentrelPath()), nullptr);
    world.Start();

    DisplayDriver d = world.Display(world.FindVessel("GL-01"), 1);
    // The size is set before the mode opens. At 16 pixels a row this gives 21 rows, the title row
    // and 20 for content.
    d.Get().SetSize(400, 21 * 16);  // 20 content rows: 10 pad lines
    ASSERT_TRUE(d.Open(kMode));
    ASSERT_TRUE(world.RunUntil([&] { return IsTitled(d, "Main"); }, 10.0));
    d.Press('I');
    d.Press('B');
    // Waits until Echo is the first line, because the single step down below picks whatever stands
    // there.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            d.Redraw();
            return d.Row(2).rfind(" Echo ", 0) == 0;
        },
        10.0))
        << d.Text();
    d.Press('.');
    d.Redraw();  // the list highlights while it draws
    d.Press('I');
    d.Press('V');
    d.Redraw();
    ASSERT_TRUE(IsTitled(d, "VTOL Information")) << d.Text();
    EXPECT_EQ(d.Row(3), "      1  115.00  free");
    EXPECT_EQ(d.Row(12), "     10  115.45  free");
    EXPECT_EQ(d.Row(13), "");

    // Highlights pad 1 first, so the page change has a highlight to drop.
    d.Press('.');
    d.Press(']');
    d.Redraw();
    EXPECT_EQ(d.Row(3), "     11  ------  free");
    EXPECT_EQ(d.Row(4), "");
    EXPECT_EQ(d.ColourAt(3, 2), kListLine);  // nothing highlighted on the new page
    d.Press(']');                            // no page after the last
    d.Redraw();
    EXPECT_EQ(d.Row(3), "     11  ------  free");
    d.Press('.');
    d.Redraw();
    EXPECT_EQ(d.ColourAt(3, 2), kHighlight);

    d.Press('[');
    d.Redraw();
    EXPECT_EQ(d.Row(3), "      1  115.00  free");
    EXPECT_EQ(d.Row(12), "     10  115.45  free");
    // The highlight set on the second page is dropped on the way back too, and pad 1 does not get
    // its earlier one back.
    for (int row = 3; row <= 12; ++row) {
        EXPECT_EQ(d.ColourAt(row, 2), kListLine) << row;
    }
    d.Press('[');  // no page before the first
    d.Redraw();
    EXPECT_EQ(d.Row(3), "      1  115.00  free");
}

}  // namespace
}  // namespace pages_test
