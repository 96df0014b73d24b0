// The harness itself: building worlds, flying vessels, running time, throw-away roots and the
// keyboard table the display tests type with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/Keyboard.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

using zsim::test::TempRoot;
using zsim::test::TestWorld;
using zsim::test::TrackPoint;

namespace {

TEST(Harness, BuildsAWorldInAFewLines) {
    TestWorld w;
    auto earth = w.AddBody("Earth", 6371000);
    // Pads take an offset in metres and, when given, an ILS frequency in MHz: the first pad gets a
    // transmitter, the second none.
    auto alpha = w.AddBase(earth, "Alpha", 28.5, -80.6).Pad(0, -150, 110.10).Pad(0, 150);
    auto v = w.AddVessel("GL-01")
                 .At(earth, 28.5, -81.0, 2000)
                 .Heading(90)
                 .Airspeed(150)
                 .Class("DeltaGlider")
                 .NavReceivers(2)
                 .Transponder(112.5)
                 .Dock(114.1)
                 .Focus();
    EXPECT_EQ(alpha->PadCount(), 2);
    EXPECT_NE(alpha->PadAt(0).ils, nullptr);
    EXPECT_EQ(alpha->PadAt(1).ils, nullptr);
    VESSEL* iface = v.Interface();
    EXPECT_STREQ(iface->GetName(), "GL-01");
    EXPECT_STREQ(iface->GetClassName(), "DeltaGlider");
    EXPECT_DOUBLE_EQ(iface->GetAirspeed(), 150);
    EXPECT_EQ(w.World().Focus(), v.get());
    EXPECT_EQ(w.FindBase("Alpha"), alpha.get());
    EXPECT_THROW(w.AddBase(nullptr, "Nowhere", 0, 0), std::invalid_argument);
    // Alpha has pads 0 and 1, so 2 is one past the end.
    EXPECT_THROW(w.AddVessel("X").LandedAt(alpha, 2), std::invalid_argument);
}

TEST(Harness, TimeAdvancesInStepsWithoutDrift) {
    TestWorld w;
    w.RunFor(60);
    EXPECT_EQ(w.Sim().StepCount(), 3000);
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, which a clock that summed 0.02 three
    // thousand times could miss through accumulated rounding.
    EXPECT_DOUBLE_EQ(w.Time(), 60.0);
    // A new step length carries on from 60 s; it does not rescale the time already run.
    w.SetStep(0.5);
    w.RunFor(2);
    EXPECT_DOUBLE_EQ(w.Time(), 62.0);

    int observed = 0;
    w.Sim().stepped.Connect([&](const zsim::Simulation&) { ++observed; });
    // The condition stays false, so the 3 s limit ends the run after 3 / 0.5 = 6 steps and the
    // result is false.
    EXPECT_FALSE(w.RunUntil([] { return false; }, 3.0));
    EXPECT_EQ(observed, 6);
    // From 65 s the condition holds after two steps, well before the limit at 75 s.
    EXPECT_TRUE(w.RunUntil([&] { return w.Time() >= 66.0; }, 10.0));
    EXPECT_DOUBLE_EQ(w.Time(), 66.0);
}

TEST(Harness, ScriptedTrackPlacesTheVesselEveryStep) {
    TestWorld w;
    auto earth = w.AddBody("Earth", 6371000);
    auto v = w.AddVessel("GL-01").At(earth, 0, 0, 500);
    // The point holds latitude, longitude, altitude, heading and airspeed, in degrees, metres and
    // m/s. 0.001 degrees of longitude per second at the equator is about 111 m/s, so airspeed and
    // motion agree.
    w.Track(v, [](double t) { return TrackPoint{0.0, 0.001 * t, 500.0 + t, 90.0, 111.0}; });
    w.RunFor(10);
    double lng = 0;
    double lat = 0;
    double rad = 0;
    v.Interface()->GetEquPos(lng, lat, rad);
    EXPECT_NEAR(zsim::Degrees(lng), 0.01, 1e-9);
    EXPECT_NEAR(rad - 6371000, 510.0, 1e-6);
    double heading = 0;
    ASSERT_TRUE(oapiGetHeading(v.Handle(), &heading));
    EXPECT_NEAR(heading, zsim::Radians(90), 1e-12);
    // Holding takes the vessel off its track: followed for one more second, the track would have
    // brought it to 0.011 degrees.
    w.Hold(v);
    w.RunFor(1);
    v.Interface()->GetEquPos(lng, lat, rad);
    EXPECT_NEAR(zsim::Degrees(lng), 0.01, 1e-9);
}

TEST(Harness, FlyingToAPadEndsLandedOnIt) {
    TestWorld w;
    auto earth = w.AddBody("Earth", 6371000);
    auto alpha = w.AddBase(earth, "Alpha", 28.5, -80.6).Pad(0, -150).Pad(0, 150);
    auto v = w.AddVessel("GL-01").At(earth, 28.5, -80.65, 300);
    int landings = 0;
    // Counts only changes to landed, so the check for 1 below would catch a vessel that touched
    // down twice.
    w.World().flightStatusChanged.Connect(
        [&](const zsim::Vessel&, int, int to) { landings += to == kFlightStatusLanded ? 1 : 0; });
    w.FlyToPad(v, alpha, 1, 50.0);
    ASSERT_TRUE(w.RunUntil([&] { return v.Interface()->GetFlightStatus() == 1; }, 300));
    EXPECT_EQ(landings, 1);
    VESSELSTATUS2 status{};
    // GetStatusEx fills only a record marked as version 2, so this must come before the call.
    status.version = 2;
    v.Interface()->GetStatusEx(&status);
    EXPECT_EQ(status.base, alpha.Handle());
    EXPECT_EQ(status.port, 1);
    int pad = -1;
    oapiGetBasePadStatus(alpha, 1, &pad);
    EXPECT_EQ(pad, zsim::kPadOccupied);

    // Cruising flies on along the heading at the airspeed.
    w.LiftOff(v, 100);
    w.SetHeading(v, 0);
    w.SetAirspeed(v, 100);
    w.Cruise(v);
    w.RunFor(10);
    double lng = 0;
    double lat = 0;
    double rad = 0;
    v.Interface()->GetEquPos(lng, lat, rad);
    // 10 s at 100 m/s due north is 1000 m. The latitude gained, in radians, is turned into an arc
    // at the flying height: the radius plus the 100 m given to LiftOff.
    EXPECT_NEAR((lat - alpha->PadAt(1).lat) * (6371000 + 100), 1000.0, 0.1);
}

TEST(Harness, TempRootIsTheWorkingDirectoryWhileItLives) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::string path;
    {
        // The block ends root's life before the checks on what it leaves behind; path is copied
        // out because those checks still need it.
        TempRoot root("harness");
        path = root.Path();
        root.File("Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.5\nEND_INFO\n");
        root.DefaultConfig();
        root.Copy("Modules/Plugin/Test.dll", TEST_PLUGIN_PATH);
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(path));
        EXPECT_TRUE(std::filesystem::is_regular_file("./Config/Moon/Traffic/Tycho.trf"));
        EXPECT_TRUE(std::filesystem::is_regular_file("./Modules/Plugin/Test.dll"));
        // Declared after root and so closed before root's destructor removes the directory; some
        // systems refuse to delete an open file.
        std::ifstream planet("./Config/Earth/Traffic/Planet.trf");
        std::string first;
        std::getline(planet, first);
        EXPECT_EQ(first, "BEGIN_INFO");
        EXPECT_THROW(root.Copy("Modules/X.dll", "/nonexistent/X.dll"), std::runtime_error);
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Keyboard, CharactersGiveTheScanCodesOfAUsLayout) {
    struct Row {
        char c;
        DWORD key;
    } rows[] = {{'\r', 28}, {',', 51}, {'-', 12}, {'.', 52}, {'=', 13}, {'[', 26}, {']', 27},
                {'0', 11},  {'1', 2},  {'9', 10}, {'A', 30}, {'a', 30}, {'B', 48}, {'G', 34},
                {'H', 35},  {'I', 23}, {'L', 38}, {'M', 50}, {'N', 49}, {'R', 19}, {'S', 31},
                {'U', 22},  {'V', 47}, {'W', 17}, {'~', 0}};
    // Letters give the same key in either case, as A and a show with 30, and ~ stands for a
    // character without a key, which gives 0.
    for (const Row& row : rows) {
        EXPECT_EQ(zsim::KeyForChar(row.c), row.key) << "'" << row.c << "'";
    }
    EXPECT_EQ(zsim::KeyForName("Return"), OAPI_KEY_RETURN);
    EXPECT_EQ(zsim::KeyForName("escape"), OAPI_KEY_ESCAPE);
    EXPECT_EQ(zsim::KeyForName("G"), OAPI_KEY_G);
    EXPECT_EQ(zsim::KeyForName("Nonsense"), 0u);
    // 0x22 is 34 and 0x13 is 19, the codes of G and R in the table above.
    EXPECT_STREQ(zsim::KeyName(0x22), "G");
    EXPECT_STREQ(zsim::KeyName(0x13), "R");
    EXPECT_STREQ(zsim::KeyName(OAPI_KEY_RETURN), "Return");
}

}  // namespace
