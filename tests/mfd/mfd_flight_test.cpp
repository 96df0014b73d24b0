// The radio stack of GL-01 in the default world, with the real modules and the bundled traffic
// configuration loaded into the stand-in host: booting, contact, the Comms Radio display, and
// losing the tower when flying away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using ::testing::HasSubstr;
using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

class MfdFlightTest : public ::testing::Test {
protected:
    MfdFlightTest() : root("mfd-flight"), world(TestWorld::kDefault) {
        root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    }

    void SetUp() override {
        ASSERT_NE(world.LoadModule(root.ZentrelPath()), nullptr);
        world.Start();
        gl01 = world.FindVessel("GL-01");
        world.Hold(gl01);
    }

    // Opens Traffic Control on the left display and runs into contact with Alpha's tower; the
    // Comms Radio display on the right shows the stack from then on.
    void OpenAndRunIntoContact() {
        traffic = world.Open(gl01, 1, "Traffic Control");
        opened = world.Time();
        radio = world.Open(gl01, 2, "Comms Radio");
        ASSERT_TRUE(world.RunUntil(
            [&] { return world.Radio().LastState("GL-01") == "Communicating"; }, 12.0));
    }

    double StateTime(const std::string& state) {
        for (const auto& change : world.Radio().StateChanges()) {
            if (change.vessel == "GL-01" && change.state == state) {
                return change.simt;
            }
        }
        return -1.0;
    }

    TempRoot root;
    TestWorld world;
    zsim::Vessel* gl01 = nullptr;
    DisplayDriver traffic{nullptr};
    DisplayDriver radio{nullptr};
    double opened = 0.0;
};

TEST_F(MfdFlightTest, BootsTunesToAlphaAndOffersContact) {
    OpenAndRunIntoContact();
    const double step = world.Sim().StepLength();
    const double locating = StateTime("Locating");
    const double communicating = StateTime("Communicating");
    EXPECT_NEAR(StateTime("Booting"), opened, step);
    // A state ends in the first post-step whose end lies more than its length past its entry;
    // the simulator's clock still reads that step's start there, so the stamps lie exactly 5 s
    // and 3 s apart, whatever the step.
    EXPECT_NEAR(locating - StateTime("Booting"), 5.0, 1e-6);
    EXPECT_NEAR(communicating - locating, 3.0, 1e-6);

    world.Step();
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 118.00 MHz");
    EXPECT_THAT(radio.Row(2), HasSubstr("Alpha_TWR"));
    EXPECT_EQ(radio.Row(3), " COM2: 121.50 MHz");
    EXPECT_THAT(radio.Row(4), HasSubstr("Earth_PLN"));
    traffic.Redraw();
    EXPECT_EQ(traffic.Label(6), "CNTC");
    EXPECT_EQ(traffic.Label(7), "");

    // The call goes out over COM1; the tower's answer replaces the prompt and shows up in the
    // annotation.
    EXPECT_TRUE(traffic.Press('1'));
    ASSERT_TRUE(world.RunUntil([&] { return world.Radio().Heard("Roger GL-01"); }, 30.0))
        << world.Radio().Format();
    ASSERT_TRUE(world.RunUntil([&] { return traffic.Label(6) != "CNTC"; }, 10.0));
    world.RunFor(1.0);
    EXPECT_THAT(world.AnnotationText(gl01), HasSubstr("Roger GL-01"));
}

TEST_F(MfdFlightTest, FlyingOutOfRangeLosesTheTower) {
    OpenAndRunIntoContact();
    // About 200 km east of Alpha: beyond every tower's 150 km, still over Earth.
    world.Place(gl01, 28.5, -78.6, 2000);
    world.Step();
    world.Step();
    EXPECT_EQ(world.Radio().LastState("GL-01"), "Locating");
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 118.00 MHz");
    EXPECT_EQ(radio.Row(2), "    -----------");
    EXPECT_THAT(radio.Row(4), HasSubstr("Earth_PLN"));  // the planet's range has no end
}

TEST_F(MfdFlightTest, RetuningCom1ByHandFindsBravo) {
    OpenAndRunIntoContact();
    // 118.00 to 119.50 MHz: one 1.0 MHz step up and ten 0.05 MHz steps.
    EXPECT_TRUE(radio.Press('='));
    world.Step();
    EXPECT_EQ(world.Radio().LastState("GL-01"), "Locating");
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(radio.Press(']'));
    }
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 119.50 MHz");
    ASSERT_TRUE(
        world.RunUntil([&] { return world.Radio().LastState("GL-01") == "Communicating"; }, 5.0));
    radio.Redraw();
    EXPECT_THAT(radio.Row(2), HasSubstr("Bravo_TWR"));
    world.Step();
    traffic.Redraw();
    EXPECT_EQ(traffic.Label(6), "CNTC");
}

}  // namespace
