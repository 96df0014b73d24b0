// The approach: the tower's answer to the request, the heading to the base, the pad assignment
// inside 10 km, holding when no pad is free, and the 60-s reminders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceProcedure.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CTaskBaseApproachPadOnFinalProcedure.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "tests/procedures/ProcedureFixture.h"

namespace ptest {
namespace {

using ::testing::HasSubstr;

constexpr int kTower = 200;  // 118.00 MHz

class ApproachTest : public ProcedureTest {
protected:
    // A vessel in flight `metres` from Alpha along `bearing` (degrees, seen from the base).
    zsim::Vessel* Flyer(const char* name, double bearing, double metres, double alt = 1000.0) {
        double lat = 0.0;
        double lng = 0.0;
        Offset(28.5, -80.6, bearing, metres, lat, lng);
        return w.AddVessel(name).At(earth, lat, lng, alt).Heading(0).Airspeed(0);
    }
    // Signs on with the tower and sends the approach request it offers.
    Pilot* Approach(zsim::Vessel* vessel) {
        Pilot* pilot = PilotFor(vessel, kTower);
        SignOn(pilot, tower);
        EXPECT_TRUE(pilot->SendOffered("ACLR"));
        return pilot;
    }
    int PadOf(zsim::Vessel* vessel) { return tower->FindPadOf(vessel->Interface()); }
};

TEST_F(ApproachTest, VesselOnTheGroundHearsNothingUntilItClimbsAboveFiveMetres) {
    zsim::Vessel* v = Flyer("GL-01", 270, 20000, 3.0);
    Pilot* pilot = Approach(v);
    const std::size_t before = pilot->texts.size();

    w.RunFor(20);
    double lat = 0.0;
    double lng = 0.0;
    Offset(28.5, -80.6, 270, 20000, lat, lng);
    w.Place(v, lat, lng, 5.0);
    w.RunFor(20);
    EXPECT_EQ(pilot->texts.size(), before) << pilot->Transcript(before);
    ASSERT_NE(FindTask<CTaskBaseApproachClearanceRequest>(tower), nullptr);

    w.Place(v, lat, lng, 5.1);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please stand by for approach procedures.", 5));
    ASSERT_EQ(pilot->texts.size(), before + 2) << pilot->Transcript(before);
    EXPECT_EQ(pilot->texts[before].text, "Alpha_TWR - GL-01 Permission for approach granted. ");
    // Both texts left the tower in the same step: the radio passes them on in consecutive steps.
    EXPECT_NEAR(pilot->texts[before + 1].time - pilot->texts[before].time, 0.1, 1e-6);
    w.Step();
    EXPECT_EQ(FindTask<CTaskBaseApproachClearanceRequest>(tower), nullptr);
}

TEST_F(ApproachTest, VesselNotSignedOnIsRefusedAndTheRequestEnds) {
    zsim::Vessel* v = Flyer("GL-01", 270, 20000);
    Pilot* pilot = PilotFor(v, kTower);
    auto* request = new CmdBaseApproachClearanceRequest();
    request->base = alpha;
    request->needsBase = false;
    pilot->Send(request, tower);

    ASSERT_TRUE(RunUntilHeard(pilot, "Please perform Sign-On procedure.", 10));
    ASSERT_EQ(pilot->texts.size(), 2u) << pilot->Transcript();
    EXPECT_EQ(pilot->texts[0].text, "Alpha_TWR - GL-01 not identified on my radar. ");
    EXPECT_EQ(pilot->texts[1].text, "Please perform Sign-On procedure. ");
    w.RunFor(15);
    EXPECT_EQ(pilot->texts.size(), 2u);
    EXPECT_EQ(FindTask<CTaskBaseApproachClearanceRequest>(tower), nullptr);
    EXPECT_EQ(FindTask<CTaskBaseApproachClearanceProcedure>(tower), nullptr);
}

// The first instruction is the great-circle bearing from the vessel to the base in whole degrees.
// The base Zero lies on the equator at longitude 0, so the bearings are exact.
struct HeadingRow {
    const char* name;
    double lat;  // vessel, degrees
    double lng;
    const char* expected;
};

class FirstHeadingTest : public ApproachTest, public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(FirstHeadingTest, IsTheBearingToTheBase) {
    const HeadingRow& row = GetParam();
    CTrafficControllerBase* zeroTower = MakeTower(zero, 119.00f);
    zsim::Vessel* v = w.AddVessel("GL-01").At(earth, row.lat, row.lng, 1500).Heading(0);
    Pilot* pilot = PilotFor(v, Channel(119.00));
    SignOn(pilot, zeroTower);
    ASSERT_TRUE(pilot->SendOffered("ACLR"));
    ASSERT_TRUE(RunUntilHeard(pilot, "Please turn heading", 30)) << pilot->Transcript();
    const double at = pilot->TimeOf("Please turn heading");
    for (const Heard& heard : pilot->texts) {
        if (heard.time == at) {
            EXPECT_EQ(heard.text, std::string("GL-01 Please turn heading ") + row.expected + ". ");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bearings, FirstHeadingTest,
    ::testing::Values(HeadingRow{"West", 0.0, -0.2, "90"}, HeadingRow{"East", 0.0, 0.2, "270"},
                      HeadingRow{"North", 0.2, 0.0, "180"}, HeadingRow{"South", -0.2, 0.0, "0"},
                      // Just east of due south: the base lies a hair west of north.
                      HeadingRow{"JustWestOfNorth", -0.2, 0.0005, "360"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApproachTest, PadIsAssignedOnlyInsideTenKilometres) {
    zsim::Vessel* v = Flyer("GL-01", 270, 20000);
    Pilot* pilot = Approach(v);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please turn heading", 30)) << pilot->Transcript();

    // Straight above the base's reference point the distance is the height.
    double inside = 9000.0;
    double outside = 11000.0;
    Bisect(
        [&](double alt) {
            w.Place(v, 28.5, -80.6, alt);
            return tower->GetDistance(v->Interface());
        },
        10000.0, inside, outside);

    w.Place(v, 28.5, -80.6, outside);
    w.RunFor(10);
    EXPECT_FALSE(pilot->HeardText("Landing Pad")) << pilot->Transcript();
    EXPECT_FALSE(pilot->HeardText("hold position"));
    EXPECT_EQ(PadOf(v), -1);

    w.Place(v, 28.5, -80.6, inside);
    w.Step();
    EXPECT_EQ(PadOf(v), 0);
    ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Approach", 1));
    EXPECT_TRUE(pilot->HeardText("GL-01 You are cleared for Approach to Landing Pad 1. "));
    w.Step();
    EXPECT_EQ(FindTask<CTaskBaseApproachClearanceProcedure>(tower), nullptr);
}

// Which pad the vessel is cleared for, by what stands on the pads when the tower scans them.
struct PadRow {
    const char* name;
    std::vector<int> others;  // pads (0-based) with other vessels on them
    int own;                  // pad the approaching vessel stood on at the scan, -1 none
    const char* expected;
};

class PadChoiceTest : public ApproachTest, public ::testing::WithParamInterface<PadRow> {};

TEST_P(PadChoiceTest, ClearsForTheExpectedPad) {
    const PadRow& row = GetParam();
    int n = 0;
    for (int pad : row.others) {
        w.AddVessel("L-" + std::to_string(++n)).LandedAt(alpha, pad);
    }
    zsim::Vessel* v =
        row.own >= 0 ? static_cast<zsim::Vessel*>(w.AddVessel("GL-01").LandedAt(alpha, row.own))
                     : Flyer("GL-01", 90, 8000);
    w.RunFor(1.5);  // the tower's pad scan
    if (row.own >= 0) {
        double lat = 0.0;
        double lng = 0.0;
        Offset(28.5, -80.6, 90, 8000, lat, lng);
        v->LiftOff(1000);
        w.Place(v, lat, lng, 1000);
    }
    Pilot* pilot = Approach(v);
    ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Approach", 40)) << pilot->Transcript();
    EXPECT_TRUE(pilot->HeardText(std::string("Landing Pad ") + row.expected + ". "))
        << pilot->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Pads, PadChoiceTest,
                         ::testing::Values(PadRow{"AllFree", {}, -1, "1"},
                                           PadRow{"FirstAndThirdTaken", {0, 2}, -1, "2"},
                                           PadRow{"KeepsItsOwnPad", {}, 3, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApproachTest, HoldingVesselIsClearedOnceAPadIsReleased) {
    std::vector<zsim::Vessel*> landed;
    for (int pad = 0; pad < 4; ++pad) {
        landed.push_back(w.AddVessel("L-" + std::to_string(pad + 1)).LandedAt(alpha, pad));
    }
    // Off course and too fast: outside the hold it would be reminded of both.
    zsim::Vessel* v = Flyer("GL-01", 90, 8000);
    w.SetHeading(v, 0);
    w.SetAirspeed(v, 150);
    w.RunFor(1.5);
    Pilot* pilot = Approach(v);
    ASSERT_TRUE(RunUntilHeard(pilot, "No free Landing pad available.", 40)) << pilot->Transcript();
    const double heldAt = pilot->TimeOf("No free Landing pad");
    EXPECT_TRUE(pilot->HeardText("GL-01 No free Landing pad available. Please hold position. "));

    w.RunFor(130);
    EXPECT_EQ(pilot->Count("No free Landing pad"), 1);
    EXPECT_LT(pilot->TimeOf("Please turn heading", heldAt + 0.01), 0.0) << pilot->Transcript();
    EXPECT_LT(pilot->TimeOf("reduce speed", heldAt), 0.0) << pilot->Transcript();
    EXPECT_FALSE(pilot->HeardText("cleared for Approach"));

    // Pad 2's vessel departs; above 450 m its pad is free again.
    Pilot* leaving = PilotFor(landed[1], kTower);
    SignOn(leaving, tower);
    ASSERT_TRUE(leaving->SendOffered("DCLR", zero));
    ASSERT_TRUE(RunUntilHeard(leaving, "Plase take-off and hold at 500.", 40))
        << leaving->Transcript();
    double lat = 0.0;
    double lng = 0.0;
    PadLatLng(alpha, 1, lat, lng);
    landed[1]->LiftOff(460);
    w.Place(landed[1], lat, lng, 460);
    ASSERT_TRUE(RunUntilHeard(leaving, "on own navigation", 5)) << leaving->Transcript();
    const double releasedAt = w.Time();
    EXPECT_EQ(tower->FindPadOf(landed[1]->Interface()), -1);

    ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Approach", 65)) << pilot->Transcript();
    EXPECT_TRUE(pilot->HeardText("GL-01 You are cleared for Approach to Landing Pad 2. "));
    EXPECT_LE(pilot->TimeOf("cleared for Approach") - releasedAt, 61.0);
    EXPECT_EQ(PadOf(v), 1);
    EXPECT_EQ(pilot->Count("No free Landing pad"), 1);
    // The final approach takes over 0 to 10 s later.
    EXPECT_TRUE(w.RunUntil(
        [&] { return FindTask<CTaskBaseApproachPadOnFinalProcedure>(tower) != nullptr; }, 11));
}

TEST_F(ApproachTest, RemindersComeEverySixtySecondsAndNotBefore) {
    zsim::Vessel* v = Flyer("GL-01", 270, 30000);
    // Heading away from the base at 150 m/s, held in place.
    w.SetHeading(v, 270);
    w.SetAirspeed(v, 150);
    Pilot* pilot = Approach(v);
    ASSERT_TRUE(RunUntilHeard(pilot, "Permission for approach granted.", 30));
    // The procedure is made in the step the permission goes out; the radio adds two steps.
    const double granted = pilot->TimeOf("Permission for approach granted.") - 0.2;
    w.RunFor(200);

    std::vector<double> headings;
    std::vector<double> speeds;
    for (const Heard& heard : pilot->texts) {
        if (heard.text.find("Please turn heading") != std::string::npos) {
            headings.push_back(heard.time);
        }
        if (heard.text == "GL-01 Please reduce speed to under 100 m/s. ") {
            speeds.push_back(heard.time);
        }
    }
    // The first instruction, then one reminder per pass.
    ASSERT_EQ(headings.size(), 4u) << pilot->Transcript();
    ASSERT_EQ(speeds.size(), 3u) << pilot->Transcript();
    EXPECT_GT(speeds[0] - granted, 60.0);
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_GT(speeds[i] - speeds[i - 1], 60.0);
        EXPECT_GT(headings[i + 1] - headings[i], 60.0);
    }
}

}  // namespace
}  // namespace ptest
