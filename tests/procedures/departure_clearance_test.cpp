// The departure: the tower's answer to a landed vessel, the take-off instruction, the heading to
// the destination above 300 m, and the pad released above 450 m.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceProcedure.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"
#include "tests/procedures/ProcedureFixture.h"

namespace ptest {
namespace {

constexpr int kTower = 200;  // 118.00 MHz
constexpr double kPi = 3.14159265358979323846;

class DepartureTest : public ProcedureTest {
protected:
    // GL-02 stands on Alpha's pad 2 (index 1) and is signed on with the tower.
    void SetUp() override {
        v = w.AddVessel("GL-02").LandedAt(alpha, 1);
        w.RunFor(1.5);  // the tower's pad scan
        ASSERT_EQ(tower->FindPadOf(v->Interface()), 1);
        pilot = PilotFor(v, kTower);
        SignOn(pilot, tower);
        ASSERT_NE(pilot->Offered("DCLR"), nullptr);
        PadLatLng(alpha, 1, padLat, padLng);
    }
    // A departure request to `destination` (null: none), made directly, as a request from
    // the landed list would be.
    void RequestDeparture(OBJHANDLE destination) {
        auto* request = new CmdBaseDepartureClearanceRequest();
        request->base = destination;
        pilot->Send(request, tower);
    }
    CTaskBaseDepartureClearanceProcedure* Procedure() {
        return FindTask<CTaskBaseDepartureClearanceProcedure>(tower);
    }

    zsim::Vessel* v = nullptr;
    Pilot* pilot = nullptr;
    double padLat = 0.0;
    double padLng = 0.0;
};

TEST_F(DepartureTest, VesselHoveringIsAnsweredOnlyOnceBelowFiveMetres) {
    v->LiftOff(20);
    RequestDeparture(zero);
    const std::size_t before = pilot->texts.size();
    w.RunFor(20);
    w.Place(v, padLat, padLng, 5.0);
    w.RunFor(10);
    EXPECT_FALSE(pilot->HeardText("Permission")) << pilot->Transcript(before);
    EXPECT_NE(FindTask<CTaskBaseDepartureClearanceRequest>(tower), nullptr);

    w.Place(v, padLat, padLng, 4.9);
    ASSERT_TRUE(RunUntilHeard(pilot, "take-off clearance", 2)) << pilot->Transcript(before);
    EXPECT_TRUE(pilot->HeardText("Alpha_TWR - GL-02 Permission to Zero granted. "));
    EXPECT_TRUE(pilot->HeardText("Please stand by for take-off clearance. "));
    ASSERT_TRUE(RunUntilHeard(pilot, "Plase take-off", 11)) << pilot->Transcript(before);
    EXPECT_TRUE(pilot->HeardText("GL-02 Plase take-off and hold at 500. "));
}

TEST_F(DepartureTest, HeadingAbove300AndPadReleasedJustAbove450) {
    ASSERT_TRUE(pilot->SendOffered("DCLR", zero));
    ASSERT_TRUE(RunUntilHeard(pilot, "Plase take-off", 25)) << pilot->Transcript();

    // Passing 300 m twenty kilometres north of the base: the heading is from there.
    double lat = 0.0;
    double lng = 0.0;
    Offset(28.5, -80.6, 0, 20000, lat, lng);
    v->LiftOff(300.0);
    w.Place(v, lat, lng, 300.0);
    w.RunFor(5);
    EXPECT_FALSE(pilot->HeardText("Please turn heading")) << pilot->Transcript();

    w.Place(v, lat, lng, 300.1);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please turn heading", 1)) << pilot->Transcript();
    // The initial great-circle bearing to Zero (0, 0), worked out here on its own.
    const double p1 = lat * kPi / 180.0;
    const double l1 = lng * kPi / 180.0;
    double bearing =
        std::atan2(std::sin(-l1) * std::cos(0.0),
                   std::cos(p1) * std::sin(0.0) - std::sin(p1) * std::cos(0.0) * std::cos(-l1)) *
        180.0 / kPi;
    if (bearing < 0) {
        bearing += 360.0;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "GL-02 Please turn heading %1.0f. ", bearing);
    EXPECT_TRUE(pilot->HeardText(expected)) << pilot->Transcript();
    EXPECT_EQ(pilot->Count("Please turn heading"), 1);

    w.Place(v, lat, lng, 450.0);
    w.RunFor(5);
    EXPECT_FALSE(pilot->HeardText("own navigation"));
    EXPECT_EQ(tower->FindPadOf(v->Interface()), 1);
    ASSERT_NE(Procedure(), nullptr);

    w.Place(v, lat, lng, 450.1);
    w.Step();  // the hold monitor runs after the procedure and raises its flag
    w.Step();
    EXPECT_EQ(tower->FindPadOf(v->Interface()), -1);
    EXPECT_EQ(Procedure(), nullptr);
    ASSERT_TRUE(RunUntilHeard(pilot, "own navigation", 1));
    EXPECT_TRUE(pilot->HeardText("GL-02 Please proceed to Zero on own navigation. "));
    EXPECT_EQ(pilot->Count("Please turn heading"), 1);
}

TEST_F(DepartureTest, RequestWithoutDestinationStillReleasesThePad) {
    RequestDeparture(nullptr);
    ASSERT_TRUE(RunUntilHeard(pilot, "Plase take-off", 25)) << pilot->Transcript();
    const std::size_t before = pilot->texts.size();
    v->LiftOff(460);
    w.Place(v, padLat, padLng, 460);
    w.RunFor(3);
    EXPECT_EQ(tower->FindPadOf(v->Interface()), -1);
    EXPECT_EQ(Procedure(), nullptr);
    EXPECT_EQ(pilot->texts.size(), before) << pilot->Transcript(before);
}

}  // namespace
}  // namespace ptest
