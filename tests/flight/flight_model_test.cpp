/*
 * Steps the flight model directly and checks how it lands, lifts off, turns, accelerates and holds
 * still. The fixture keeps one flight state and two landing pads; a test sets the starting state,
 * gives targets for heading, airspeed and altitude, and advances in fixed 0.02 s steps. Step
 * changes the state in place and returns an event, and RunFor repeats it until the first event or
 * the time limit. Many expected values are a rate multiplied by the simulated time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sim/flight/FlightModel.h"

namespace zsim {
namespace {

constexpr double kRadius = 6371000.0;
constexpr double kDt = 0.02;

class FlightModelTest : public ::testing::Test {
protected:
    FlightModel model;
    std::vector<PadSpot> pads;
    FlightState state;

    void SetUp() override {
        // Offset takes metres north and then metres east, so the pads lie 150 m and 50 m west of
        // the base. They are 100 m apart, so their 20 m radii cannot overlap.
        SurfacePoint base{Radians(28.5), Radians(-80.6)};
        pads.push_back({0, 0, Offset(base, 0, -150, kRadius), 20.0});
        pads.push_back({0, 1, Offset(base, 0, -50, kRadius), 20.0});
        state.pos = pads[1].pos;
    }

    // Steps until an event happens or `seconds` pass; returns the event.
    FlightEvent RunFor(double seconds, const FlightTargets& targets) {
        // An event ends the run at once, so the caller sees the state just as that step left it.
        // Without one, 60 s takes 3000 steps.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            FlightEvent e = model.Step(state, targets, kDt, kRadius, pads);
            if (e != FlightEvent::None)
                return e;
        }
        return FlightEvent::None;
    }
};

TEST_F(FlightModelTest, ASlowDescentOntoAPadLandsOnThatPad) {
    state.alt = 30.0;
    state.pos = Offset(pads[1].pos, 8.0, 0.0, kRadius);  // within the pad's radius
    ASSERT_EQ(RunFor(120, {0.0, 0.0, 0.0}), FlightEvent::Touchdown);
    EXPECT_TRUE(state.landed);
    EXPECT_EQ(state.base, 0);
    EXPECT_EQ(state.pad, 1);
    EXPECT_DOUBLE_EQ(state.alt, 0.0);
    EXPECT_DOUBLE_EQ(state.verticalSpeed, 0.0);
}

TEST_F(FlightModelTest, TouchdownAwayFromEveryPadLandsWithoutAPad) {
    state.alt = 10.0;
    state.pos = Offset(pads[1].pos, 0.0, 30.0, kRadius);  // 30 m east: outside the 20 m radius
    ASSERT_EQ(RunFor(60, {0.0, 0.0, 0.0}), FlightEvent::Touchdown);
    EXPECT_TRUE(state.landed);
    EXPECT_EQ(state.base, -1);
    EXPECT_EQ(state.pad, -1);
}

TEST_F(FlightModelTest, AFastGroundContactIsNoLanding) {
    state.alt = 0.1;
    // At 8 m/s a 0.02 s step covers about 0.16 m, more than the 0.1 m left, so this single step
    // reaches the ground.
    state.verticalSpeed = -8.0;
    EXPECT_EQ(model.Step(state, {0.0, 0.0, 0.0}, kDt, kRadius, pads), FlightEvent::None);
    EXPECT_FALSE(state.landed);
    EXPECT_DOUBLE_EQ(state.alt, 0.0);
    // Still asked down, it settles and lands softly.
    EXPECT_EQ(RunFor(10, {0.0, 0.0, 0.0}), FlightEvent::Touchdown);
}

TEST_F(FlightModelTest, LiftOffClearsTheBaseAndPad) {
    state.landed = true;
    state.base = 0;
    state.pad = 1;
    // A standing vessel stays put while nothing asks it to climb.
    EXPECT_EQ(RunFor(5, {1.0, 0.0, 0.0}), FlightEvent::None);
    EXPECT_TRUE(state.landed);
    EXPECT_EQ(model.Step(state, {0.0, 0.0, 500.0}, kDt, kRadius, pads), FlightEvent::LiftOff);
    EXPECT_FALSE(state.landed);
    EXPECT_EQ(state.base, -1);
    EXPECT_EQ(state.pad, -1);
    RunFor(60, {0.0, 0.0, 500.0});
    EXPECT_NEAR(state.alt, 500.0, 5.0);
}

TEST_F(FlightModelTest, TurnRateAndAccelerationAreBounded) {
    state.alt = 1000.0;
    state.airspeed = 100.0;
    state.heading = 0.0;
    RunFor(1.0, {Radians(90.0), 200.0, 1000.0});
    EXPECT_NEAR(Degrees(state.heading), 6.0, 0.2);  // 6 degrees per second at speed
    EXPECT_NEAR(state.airspeed, 102.5, 0.1);        // 2.5 m/s²
    // The remaining 84 degrees take 14 s at 6 degrees per second, so the turn ends well within the
    // 30 s and must then stay on the target.
    RunFor(30.0, {Radians(90.0), 200.0, 1000.0});
    EXPECT_NEAR(Degrees(state.heading), 90.0, 1e-9);
}

TEST_F(FlightModelTest, TurnsTheShortWayAcrossNorth) {
    state.alt = 1000.0;
    state.airspeed = 100.0;
    state.heading = Radians(350.0);
    RunFor(1.0, {Radians(10.0), 100.0, 1000.0});
    // Turning right through north, 6 degrees on from 350 is 356; the long way round would give
    // 344.
    EXPECT_NEAR(Degrees(state.heading), 356.0, 0.2);
}

TEST_F(FlightModelTest, HoveringHoldsPositionAndAltitude) {
    state.alt = 40.0;
    SurfacePoint start = state.pos;
    RunFor(60, {0.0, 0.0, 40.0});
    EXPECT_NEAR(state.alt, 40.0, 0.01);
    EXPECT_LT(SurfaceDistance(start, state.pos, kRadius), 1e-6);
}

TEST_F(FlightModelTest, FliesAlongTheHeadingAtItsAirspeed) {
    state.alt = 1000.0;
    state.airspeed = 100.0;
    state.heading = Radians(90.0);
    SurfacePoint start = state.pos;
    RunFor(100, {Radians(90.0), 100.0, 1000.0});
    EXPECT_NEAR(SurfaceDistance(start, state.pos, kRadius), 10000.0, 10.0);
    EXPECT_NEAR(Degrees(Bearing(start, state.pos)), 90.0, 0.1);
}

}  // namespace
}  // namespace zsim
