// The ship list and ship information pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "tests/pages/PageFixture.h"

namespace pages_test {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

class ShipPagesTest : public PageTest {
protected:
    // Two vessels straight above GL-01, inside and just outside the list's 1000 km.
    void SetUp() override {
        world_.Hold(world_.FindVessel("GL-01"));
        double lng = 0.0;
        double lat = 0.0;
        double rad = 0.0;
        // GetEquPos yields longitude, then latitude, in radians, and the distance from the
        // planet's centre. At is given latitude first, in degrees, and an altitude, hence the
        // swap, kDegrees and the subtracted radius.
        world_.FindVessel("GL-01")->Interface()->GetEquPos(lng, lat, rad);
        auto* earth = world_.FindBody("Earth");
        const double alt = rad - earth->Radius();
        // Sharing GL-01's latitude and longitude makes the distance a plain height difference: 998
        // km is listed, 1001 km is not.
        world_.AddVessel("Near").At(earth, lat * kDegrees, lng * kDegrees, alt + 998000.0);
        world_.AddVessel("Far").At(earth, lat * kDegrees, lng * kDegrees, alt + 1001000.0);
        StartModules();
    }
};

TEST_F(ShipPagesTest, ShipListShowsVesselsWithin1000KmNearestFirst) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToShipList(d);
    EXPECT_EQ(d.Row(1), " SHIP              CLASS       DIST");
    EXPECT_EQ(RowOf(d, "Far"), -1) << d.Text();
    EXPECT_EQ(RowOf(d, "GL-01"), -1);  // not the own vessel
    const int sh03 = RowOf(d, "SH-03");
    const int near = RowOf(d, "Near");
    ASSERT_GT(sh03, 0) << d.Text();
    EXPECT_LT(RowOf(d, "GL-02"), sh03);
    EXPECT_LT(RowOf(d, "Cargo-7"), sh03);
    // Near directly follows SH-03 and a blank row follows Near, so the farthest vessel within the
    // limit closes the list.
    EXPECT_EQ(near, sh03 + 1);
    EXPECT_EQ(d.Row(near + 1), "");
    EXPECT_THAT(d.Row(sh03), StartsWith(" SH-03             ShuttleA   "));
    EXPECT_THAT(d.Row(near), EndsWith(" 998K"));
    // Without a class name the class column stays blank.
    EXPECT_EQ(d.Row(RowOf(d, "Cargo-7")).substr(18, 12), std::string(12, ' '));
}

TEST_F(ShipPagesTest, ShipListCursorAndReturnSelectTheVessel) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToShipList(d);
    EXPECT_EQ(d.ColourAt(2, 2), kListLine);  // nothing highlighted yet
    EXPECT_TRUE(Press(d, 'I'));              // so nothing to show
    EXPECT_TRUE(IsTitled(d, "Ship List"));
    EXPECT_TRUE(Press(d, '.'));
    EXPECT_EQ(d.ColourAt(2, 2), kHighlight);  // the nearest
    // Steps back off the first line to no highlight, because Highlight counts its presses from
    // there; otherwise it would end on Near, one line below SH-03.
    Press(d, ',');
    Highlight(d, "SH-03");
    ASSERT_TRUE(Press(d, "Return"));
    ASSERT_TRUE(IsTitled(d, "Main"));
    EXPECT_EQ(d.Row(7), " Selected Vessel: SH-03");
    EXPECT_EQ(d.Row(8), " Selected Docking Port: None");
}

TEST_F(ShipPagesTest, ShipInformationShowsTransponderAndPortsAndSelectsAPort) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToShipList(d);
    Highlight(d, "GL-02");
    ASSERT_TRUE(Press(d, 'S'));
    ASSERT_TRUE(IsTitled(d, "Ship Information")) << d.Text();
    EXPECT_THAT(d.Row(1), StartsWith(" Ship  : GL-02 "));
    EXPECT_THAT(d.Row(1), ::testing::ContainsRegex("NAV1 [0-9]{3}\\.[0-9]{2}$"));
    EXPECT_EQ(d.ColourAt(1, 9), RGB(255, 255, 255));
    EXPECT_EQ(d.Row(2), " Class : DeltaGlider");
    EXPECT_EQ(d.Row(4), " Frequencies:");
    EXPECT_EQ(d.Row(5), "    Type            Freq    In Range");
    EXPECT_THAT(d.Row(6), ::testing::MatchesRegex(" Transponder        112\\.60  [YN]"));
    EXPECT_THAT(d.Row(7), ::testing::MatchesRegex(" Docking Port  1    114\\.20  [YN]"));
    EXPECT_EQ(d.Row(8), "");

    // Two lines: the cursor stops on the port.
    for (int i = 0; i < 6; ++i) {
        d.Press('.');
    }
    d.Redraw();
    EXPECT_EQ(d.ColourAt(6, 2), kListLine);
    EXPECT_EQ(d.ColourAt(7, 2), kHighlight);
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_THAT(d.Row(1), EndsWith("NAV1 114.20"));
    EXPECT_TRUE(Press(d, ','));
    // With the cursor back on the transponder, N switches the heading to NAV2, so the next U tunes
    // that receiver to 112.60.
    EXPECT_TRUE(Press(d, 'N'));
    EXPECT_TRUE(Press(d, 'U'));
    EXPECT_THAT(d.Row(1), EndsWith("NAV2 112.60"));

    EXPECT_TRUE(Press(d, "Return"));  // the transponder is no docking port
    EXPECT_TRUE(IsTitled(d, "Ship Information"));
    EXPECT_TRUE(Press(d, '.'));
    // Return on a port line selects the vessel and the port together.
    EXPECT_TRUE(Press(d, "Return"));
    ASSERT_TRUE(IsTitled(d, "Main"));
    EXPECT_EQ(d.Row(7), " Selected Vessel: GL-02");
    EXPECT_EQ(d.Row(8), " Selected Docking Port: 1");
}

TEST_F(ShipPagesTest, ShipInformationOfAVesselWithoutTransponderOrClass) {
    DisplayDriver d = OpenOnMain("GL-01");
    GoToShipList(d);
    Highlight(d, "SH-03");
    ASSERT_TRUE(Press(d, 'I'));
    EXPECT_EQ(d.Row(6), " Transponder        ------  -");
    EXPECT_THAT(d.Row(7), ::testing::MatchesRegex(" Docking Port  1    114\\.30  [YN]"));
    EXPECT_EQ(d.Row(8), " Docking Port  2    ------  -");
    EXPECT_TRUE(Press(d, '.'));
    // The tuned frequency is not fixed beforehand, so the whole heading is kept to show that U,
    // though consumed, changes nothing.
    const std::string heading = d.Row(1);
    EXPECT_TRUE(Press(d, 'U'));  // no transponder to tune to
    EXPECT_EQ(d.Row(1), heading);
    EXPECT_TRUE(Press(d, 'L'));
    EXPECT_TRUE(IsTitled(d, "Ship List"));

    // Works only because L brings back a list without a highlight: Cargo-7 stands above SH-03, and
    // Highlight only moves down.
    Highlight(d, "Cargo-7");
    ASSERT_TRUE(Press(d, 'I'));
    EXPECT_EQ(d.Row(2), " Class :");
    EXPECT_EQ(d.Row(6), " Transponder        ------  -");
    EXPECT_EQ(d.Row(7), "");
    EXPECT_TRUE(Press(d, 'M'));
    EXPECT_TRUE(IsTitled(d, "Main"));
}

}  // namespace
}  // namespace pages_test
