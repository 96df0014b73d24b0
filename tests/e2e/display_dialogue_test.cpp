// A whole radio dialogue driven only through the "Traffic Control" display: the radio stack boots
// and tunes, locates the tower, signs on, signs off, and follows the hand-over to the planet
// controller. The main page's drawn text is checked at every stage; the "Comms Radio" display
// on the other side shows the tuning.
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

// Page title at column 20 of row 0.
bool IsTitled(const DisplayDriver& d, const std::string& title) {
    const std::string row = d.Row(0);
    return row.size() >= 20 + title.size() && row.compare(20, std::string::npos, title) == 0;
}

class DisplayDialogueTest : public ::testing::Test {
protected:
    DisplayDialogueTest() : root_("display-dialogue"), world_(TestWorld::kDefault) {
        root_.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
        root_.CopyTree(std::string(ZENTREL_SOURCE_DIR) + "/root/Config", "Config");
    }

    // Waits for the predicate, redrawing the display first each step; the time it held.
    double WaitFor(DisplayDriver& d, const std::function<bool()>& predicate, double timeout) {
        world_.RunUntilShown(d, predicate, timeout);
        return world_.Time();
    }

    TempRoot root_;
    TestWorld world_;
};

TEST_F(DisplayDialogueTest, VesselNearTowerSignsOnSignsOffAndIsHandedToThePlanet) {
    world_.Seed(7);
    ASSERT_NE(world_.LoadModule(root_.ZentrelPath()), nullptr);
    world_.Start();
    world_.RunFor(2.0);  // the towers have scanned their pads

    auto* gl01 = world_.FindVessel("GL-01");
    const double opened = world_.Time();
    DisplayDriver mfd = world_.Open(gl01, 1, "Traffic Control");
    DisplayDriver radio = world_.Open(gl01, 2, "Comms Radio");
    mfd.Redraw();
    EXPECT_THAT(mfd.Row(0), HasSubstr("Traffic Control"));
    EXPECT_TRUE(IsTitled(mfd, "Boot")) << mfd.Text();

    // Just over 2 s: COM1 on the nearest tower, COM2 on the planet controller.
    const double tuned = WaitFor(
        radio, [&] { return radio.Row(1) == " COM1: 118.00 MHz"; }, 3.0);
    EXPECT_GT(tuned - opened, 2.0);
    EXPECT_LT(tuned - opened, 2.1);
    EXPECT_EQ(radio.Row(3), " COM2: 121.50 MHz");
    EXPECT_TRUE(IsTitled(mfd, "Boot"));

    // Just over 5 s booting, then the main page while locating.
    const double booted = WaitFor(
        mfd, [&] { return IsTitled(mfd, "Main"); }, 4.0);
    EXPECT_GT(booted - opened, 5.0);
    EXPECT_LT(booted - opened, 5.1);
    EXPECT_EQ(mfd.Row(2), " Locating");
    // The tuning made the tower the contact already; it is offered nothing until located.
    EXPECT_EQ(mfd.Row(4), " Controller:            Alpha_TWR");
    EXPECT_EQ(mfd.Label(6), "");

    // 3 s locating, then in contact with the contact prompt on button 6. Locating began at the
    // start of the step that showed the main page (the simulator's clock reads a step's start
    // through its post-step), so contact shows 3 s after the main page did, not a step more.
    const double located = WaitFor(
        mfd, [&] { return mfd.Row(2) == " Communicating"; }, 4.0);
    EXPECT_NEAR(located - booted, 3.0, 1e-6);
    EXPECT_EQ(mfd.Row(4), " Controller:            Alpha_TWR");
    // The contact prompt comes with the first step in contact.
    world_.Step();
    mfd.Redraw();
    EXPECT_EQ(mfd.Label(6), "CNTC");
    EXPECT_EQ(mfd.Get().ButtonMenu()[6].line1, "Contact Controller");
    EXPECT_EQ(mfd.Row(9), " Autopilot Disengaged.");

    // Sign on: the request, the tower's reply in the annotation and the history, its commands.
    ASSERT_TRUE(mfd.Press('1'));
    ASSERT_TRUE(
        world_.RunUntil([&] { return world_.Radio().Heard("Alpha_TWR - This is GL-01"); }, 1.0))
        << world_.Radio().Format();
    WaitFor(
        mfd,
        [&] {
            return world_.AnnotationText(gl01).find("Alpha_TWR - Roger GL-01") != std::string::npos;
        },
        15.0);
    WaitFor(
        mfd, [&] { return mfd.Label(6) == "ACLR" && mfd.Label(7) == "SO"; }, 5.0);
    EXPECT_EQ(mfd.Row(2), " Communicating");
    EXPECT_EQ(mfd.Label(8), "");
    ASSERT_EQ(mfd.Get().ButtonMenu().size(), 12u);
    EXPECT_EQ(mfd.Get().ButtonMenu()[6].line1, "Approach Clearance");
    EXPECT_EQ(mfd.Get().ButtonMenu()[7].line1, "Sign Off");

    ASSERT_TRUE(mfd.Press('H'));
    mfd.Redraw();
    EXPECT_TRUE(IsTitled(mfd, "Comms History"));
    EXPECT_TRUE(mfd.Contains("Alpha_TWR - Roger GL-01")) << mfd.Text();
    ASSERT_TRUE(mfd.Press('M'));
    mfd.Redraw();
    ASSERT_TRUE(IsTitled(mfd, "Main"));
    EXPECT_EQ(mfd.Label(6), "ACLR");

    // Sign off: the tower hands over to the planet controller.
    ASSERT_TRUE(mfd.Press('2'));
    WaitFor(
        mfd, [&] { return world_.Radio().Heard("Alpha_TWR - GL-01 Roger. Signing Off"); }, 15.0);
    WaitFor(
        mfd, [&] { return mfd.Label(6) == "SCOM" && mfd.Label(7) == "CNTC"; }, 5.0);
    EXPECT_EQ(mfd.Get().ButtonMenu()[6].line1, "Set COM Frequency");
    EXPECT_EQ(mfd.Row(2), " Communicating");

    // The frequency change is carried out on board at once and nothing goes on the air.
    const std::size_t sent = world_.Radio().Count([](const auto& t) { return t.from == "GL-01"; });
    ASSERT_TRUE(mfd.Press('1'));
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 121.50 MHz");
    const double retuned = world_.Time();
    world_.Step();
    mfd.Redraw();
    EXPECT_EQ(mfd.Row(2), " Locating");
    EXPECT_EQ(mfd.Label(6), "");  // the tower's commands are withdrawn
    const double relocated = WaitFor(
        mfd, [&] { return mfd.Row(2) == " Communicating"; }, 4.0);
    EXPECT_GT(relocated - retuned, 3.0);
    EXPECT_LT(relocated - retuned, 3.2);
    EXPECT_EQ(mfd.Row(4), " Controller:            Earth_PLN");
    world_.Step();
    mfd.Redraw();
    EXPECT_EQ(mfd.Label(6), "CNTC");
    EXPECT_EQ(world_.Radio().Count([](const auto& t) { return t.from == "GL-01"; }), sent);
}

}  // namespace
