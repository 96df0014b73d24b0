// Final approach and pad landing: the landing clearance inside 5 km with its 20 m/s limit, the
// hand-over to the landing procedure inside 500 m, holding over the pad, touchdown and the
// hand-over to ground.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/procedures/CTaskBaseApproachPadOnFinalProcedure.h"
#include "controller_module/procedures/CTaskBasePadLandingProcedure.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/util/Geometry.h"
#include "tests/procedures/ProcedureFixture.h"

namespace ptest {
namespace {

constexpr int kTower = 200;  // 118.00 MHz

class LandingTest : public ProcedureTest {
protected:
    // GL-01 is cleared for pad 1 (index 0, ILS 110.10) from 8 km east of Alpha and its final
    // approach has given the heading to the pad.
    void SetUp() override {
        double lat = 0.0;
        double lng = 0.0;
        Offset(28.5, -80.6, 90, 8000, lat, lng);
        v = w.AddVessel("GL-01").At(earth, lat, lng, 500).Heading(270).Airspeed(30);
        pilot = PilotFor(v, kTower);
        SignOn(pilot, tower);
        ASSERT_TRUE(pilot->SendOffered("ACLR"));
        ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Approach to Landing Pad 1.", 40))
            << pilot->Transcript();
        ASSERT_TRUE(w.RunUntil([&] { return pilot->Count("Please turn heading") >= 2; }, 12))
            << pilot->Transcript();
        ASSERT_NE(Final(), nullptr);
        PadLatLng(alpha, 0, padLat, padLng);
    }

    CTaskBaseApproachPadOnFinalProcedure* Final() {
        return FindTask<CTaskBaseApproachPadOnFinalProcedure>(tower);
    }
    CTaskBasePadLandingProcedure* Landing() {
        return FindTask<CTaskBasePadLandingProcedure>(tower);
    }

    // Surface distance from pad 1 to the vessel, measured as the final approach measures it.
    double PadDistance() {
        double plng = 0.0;
        double plat = 0.0;
        double prad = 0.0;
        oapiGetBasePadEquPos(alpha, 0, &plng, &plat, &prad);
        double vlng = 0.0;
        double vlat = 0.0;
        double vrad = 0.0;
        v->Interface()->GetEquPos(vlng, vlat, vrad);
        return GetSurfaceDistance(plat, plng, prad, vlat, vlng, vrad);
    }
    // Finds the two positions east of the pad, at `alt`, on either side of `limit`.
    void Straddle(double limit, double alt, double& insideLng, double& outsideLng) {
        insideLng = padLng;
        outsideLng = padLng + 2.0 * limit / (kEarthRadius * 0.8) * 57.29577951308232;
        Bisect(
            [&](double lng) {
                w.Place(v, padLat, lng, alt);
                return PadDistance();
            },
            limit, insideLng, outsideLng);
    }
    // Brings the vessel inside 500 m and waits for the landing procedure.
    void StartLanding() {
        w.Place(v, padLat, padLng + 0.003, 300);
        ASSERT_TRUE(w.RunUntil([&] { return Landing() != nullptr; }, 20)) << pilot->Transcript();
    }

    // Over the pad, told to hold position, then down on the pad at once, before any touchdown
    // instruction.
    void LandOnPad() {
        StartLanding();
        w.Place(v, padLat, padLng, 300);
        ASSERT_TRUE(RunUntilHeard(pilot, "Please hold position.", 2));
        w.Land(v, alpha, 0);
    }

    zsim::Vessel* v = nullptr;
    Pilot* pilot = nullptr;
    double padLat = 0.0;
    double padLng = 0.0;
};

TEST_F(LandingTest, LandingClearanceComesJustInsideFiveKilometresWithTheTwentyLimit) {
    double inside = 0.0;
    double outside = 0.0;
    Straddle(5000.0, 500, inside, outside);

    w.Place(v, padLat, outside, 500);
    w.RunFor(5);
    EXPECT_FALSE(pilot->HeardText("cleared for Landing")) << pilot->Transcript();
    EXPECT_FALSE(Final()->IsLandingCleared());
    EXPECT_EQ(Final()->GetSpeedLimit(), 50.0);

    w.Place(v, padLat, inside, 500);
    w.Step();
    EXPECT_TRUE(Final()->IsLandingCleared());
    EXPECT_EQ(Final()->GetSpeedLimit(), 20.0);
    ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Landing", 1));
    EXPECT_TRUE(pilot->HeardText("GL-01 You are cleared for Landing on Pad 1. "));

    // 30 m/s was within the inbound limit; under the new one it is reminded within a minute.
    EXPECT_FALSE(pilot->HeardText("reduce speed"));
    ASSERT_TRUE(RunUntilHeard(pilot, "reduce speed", 61)) << pilot->Transcript();
    EXPECT_TRUE(pilot->HeardText("GL-01 Please reduce speed to under 20 m/s. "));
}

TEST_F(LandingTest, LandingProcedureTakesOverJustInsideFiveHundredMetres) {
    double inside = 0.0;
    double outside = 0.0;
    w.Place(v, padLat, padLng + 0.03, 500);
    ASSERT_TRUE(RunUntilHeard(pilot, "cleared for Landing", 5));
    Straddle(500.0, 200, inside, outside);

    w.Place(v, padLat, outside, 200);
    w.RunFor(10);
    EXPECT_NE(Final(), nullptr);
    EXPECT_EQ(Landing(), nullptr);

    w.Place(v, padLat, inside, 200);
    w.Step();
    EXPECT_EQ(Final(), nullptr);
    EXPECT_TRUE(w.RunUntil([&] { return Landing() != nullptr; }, 5.1));
}

TEST_F(LandingTest, HoveringHighAboveThePadCountsAsOverIt) {
    StartLanding();
    w.Place(v, padLat, padLng, 300);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please hold position.", 2)) << pilot->Transcript();
    EXPECT_TRUE(pilot->HeardText("GL-01 Please hold position. "));
    EXPECT_TRUE(Landing()->IsOverPad());
    EXPECT_EQ(Landing()->GetSpeedLimit(), 5.0);
}

TEST_F(LandingTest, TouchdownIsReportedOnlyAfterTheTouchdownInstruction) {
    LandOnPad();
    ASSERT_TRUE(RunUntilHeard(pilot, "Touchdown.", 35)) << pilot->Transcript();
    const double instructed = pilot->TimeOf("Please initiate touchdown procedures");
    ASSERT_GE(instructed, 0.0);
    EXPECT_GT(pilot->TimeOf("Touchdown."), instructed);
    ASSERT_TRUE(RunUntilHeard(pilot, "Contact ground", 1));
    EXPECT_TRUE(pilot->HeardText("GL-01 Touchdown. Please initiate engine shutdown. "));
    EXPECT_TRUE(pilot->HeardText("GL-01 Contact ground for further assitance. "));
    w.Step();
    EXPECT_EQ(Landing(), nullptr);

    // The hand-over: the pad's transmitter and the ground controller are offered.
    ASSERT_TRUE(w.RunUntil(
        [&] { return pilot->Offered("SNAV") != nullptr && pilot->Offered("SCOM") != nullptr; }, 2));
    auto* nav = dynamic_cast<Corvex::Commands::CmdFrequencyChangeNAV*>(pilot->Offered("SNAV"));
    auto* com = dynamic_cast<Corvex::Commands::CmdFrequencyChangeCOM*>(pilot->Offered("SCOM"));
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(nav->channel, Channel(110.10));
    EXPECT_EQ(com->channel, Channel(121.90));
    EXPECT_NE(pilot->Offered("DCLR"), nullptr);  // landed under the tower
}

// The codes of the pilot's latest list, in order, separated by blanks.
std::string Codes(const Pilot* pilot) {
    std::string codes;
    for (const Corvex::Commands::IControllerCommand* command : pilot->offered) {
        codes += (codes.empty() ? "" : " ") + std::string(command->code);
    }
    return codes;
}

TEST_F(LandingTest, AfterTouchdownEveryListOfTheTowerKeepsTheHandOverUntilTheNextRequest) {
    LandOnPad();
    ASSERT_TRUE(RunUntilHeard(pilot, "Contact ground", 35)) << pilot->Transcript();
    ASSERT_TRUE(w.RunUntil([&] { return Codes(pilot) == "DCLR SO SNAV SCOM"; }, 2)) << Codes(pilot);

    // Signed off: the hand-over to the planet, and still the pad's NAV and the ground's COM.
    const int lists = pilot->listsReceived;
    ASSERT_TRUE(pilot->SendOffered("SO"));
    ASSERT_TRUE(w.RunUntil([&] { return pilot->listsReceived > lists; }, 15));
    EXPECT_EQ(Codes(pilot), "SCOM CNTC SNAV SCOM");
    // Back with the tower: the landed list, again with the hand-over.
    SignOn(pilot, tower);
    EXPECT_TRUE(pilot->HeardText("Welcome back"));
    EXPECT_EQ(Codes(pilot), "DCLR SO SNAV SCOM");

    // The departure request takes over; from its next list on the landing's commands are gone.
    ASSERT_TRUE(pilot->SendOffered("DCLR", zero));
    ASSERT_TRUE(RunUntilHeard(pilot, "stand by for take-off clearance.", 5)) << pilot->Transcript();
    const int before = pilot->listsReceived;
    w.Place(v, padLat, padLng, 20);
    v->SetFlightStatus(0);  // lifted off
    ASSERT_TRUE(w.RunUntil([&] { return pilot->listsReceived > before; }, 2));
    EXPECT_EQ(Codes(pilot), "ACLR SO");
}

// The flight status is a set of flags: bit 0 landed, bit 1 docked. A vessel landed on the pad
// and docked to another is landed; one docked alone is not.
struct StatusRow {
    int status;
    bool touchdown;
};

class FlightStatusTest : public LandingTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(FlightStatusTest, OnlyTheLandedFlagIsATouchdown) {
    StartLanding();
    w.Place(v, padLat, padLng, 0);
    v->SetFlightStatus(GetParam().status);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please hold position.", 2));
    if (GetParam().touchdown) {
        EXPECT_TRUE(RunUntilHeard(pilot, "Touchdown.", 66)) << pilot->Transcript();
        return;
    }
    w.RunFor(65);
    EXPECT_GE(pilot->Count("Please initiate touchdown procedures"), 2) << pilot->Transcript();
    EXPECT_FALSE(pilot->HeardText("Touchdown.")) << pilot->Transcript();

    v->SetFlightStatus(kFlightStatusLanded);
    EXPECT_TRUE(RunUntilHeard(pilot, "Touchdown.", 1));
}

void PrintTo(const StatusRow& row, std::ostream* out) {
    *out << "status " << row.status;
}

INSTANTIATE_TEST_SUITE_P(Statuses, FlightStatusTest,
                         ::testing::Values(StatusRow{0, false}, StatusRow{2, false},
                                           StatusRow{1, true}, StatusRow{3, true}),
                         [](const auto& info) {
                             return "Status" + std::to_string(info.param.status);
                         });

TEST_F(LandingTest, VesselDriftingOffThePadIsToldToHoldAgainOnReturn) {
    StartLanding();
    w.Place(v, padLat, padLng, 50);
    ASSERT_TRUE(RunUntilHeard(pilot, "Please hold position.", 2));
    const double held = pilot->TimeOf("Please hold position.");
    // 50 m off the pad, at 20 m/s: the next pass finds it off the pad and too fast.
    w.Place(v, padLat, padLng + 50.0 / (kEarthRadius * 0.8788) * 57.29577951308232, 50);
    w.SetAirspeed(v, 20);
    ASSERT_TRUE(RunUntilHeard(pilot, "reduce speed", 31, held)) << pilot->Transcript();
    EXPECT_TRUE(pilot->HeardText("GL-01 Please reduce speed to under 5 m/s. "));
    EXPECT_FALSE(Landing()->IsOverPad());

    w.Place(v, padLat, padLng, 50);
    w.SetAirspeed(v, 0);
    ASSERT_TRUE(w.RunUntil([&] { return pilot->Count("Please hold position.") == 2; }, 2))
        << pilot->Transcript();
}

}  // namespace
}  // namespace ptest
