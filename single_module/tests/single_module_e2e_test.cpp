// The single-module build loaded from its own root into the stand-in host, as the simulator
// loads it: its callbacks, its start with the render viewport and its pause, and a whole
// dialogue with the Alpha tower driven only through the "Traffic Control" display keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "MFDAPI.h"
#include "sim/host/ScenarioFile.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

class SingleModuleE2E : public ::testing::Test {
protected:
    SingleModuleE2E() : root_("single-e2e"), world_(TestWorld::kDefault) {
        root_.Zentrel(ZENTREL_SINGLE_MODULE_PATH);
        root_.CopyTree(std::string(ZENTREL_SINGLE_ROOT_DIR) + "/Config", "Config");
        world_.Seed(11);
    }

    zsim::Plugin* Load() {
        zsim::Plugin* plugin = world_.LoadModule(root_.ZentrelPath());
        EXPECT_NE(plugin, nullptr);
        return plugin;
    }
    // Waits for the predicate, redrawing the display first each step.
    bool WaitFor(DisplayDriver& d, const std::function<bool()>& predicate, double timeout) {
        return world_.RunUntilShown(d, predicate, timeout);
    }
    bool WaitHeard(const std::string& text, double timeout = 10.0) {
        const bool heard = world_.RunUntil([&] { return world_.Radio().Heard(text); }, timeout);
        EXPECT_TRUE(heard) << text << "\n" << world_.Radio().Format();
        world_.RunFor(1.0);  // the vessel's radio poll takes the text within 0.5 s
        return heard;
    }

    TempRoot root_;
    TestWorld world_;
};

TEST_F(SingleModuleE2E, RunsFromThePreStepCallbackAndExportsNoPostStep) {
    zsim::Plugin* plugin = Load();
    ASSERT_NE(plugin, nullptr);
    const zsim::PluginCallbacks& c = plugin->Callbacks();
    EXPECT_NE(c.initModule, nullptr);
    EXPECT_NE(c.exitModule, nullptr);
    EXPECT_NE(c.openRenderViewport, nullptr);
    EXPECT_NE(c.closeRenderViewport, nullptr);
    EXPECT_NE(c.focusChanged, nullptr);
    EXPECT_NE(c.timeAccChanged, nullptr);
    EXPECT_NE(c.preStep, nullptr);
    EXPECT_NE(c.pause, nullptr);
    EXPECT_EQ(c.postStep, nullptr);
    EXPECT_EQ(plugin->FindExport("opcPostStep"), nullptr);
    // No controller module is part of this build.
    EXPECT_EQ(plugin->FindExport("otpcCreatePlanetController"), nullptr);
}

TEST_F(SingleModuleE2E, StartsWithTheRenderViewportAndStandsStillWhilePaused) {
    ASSERT_NE(Load(), nullptr);
    auto* gl01 = world_.FindVessel("GL-01");
    world_.Open(gl01, 1, "Traffic Control");
    DisplayDriver radio = world_.Open(gl01, 2, "Comms Radio");

    // Before the viewport opens nothing runs: the radio stack is never tuned.
    world_.RunFor(10.0);
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 108.00 MHz");
    EXPECT_EQ(world_.Radio().LastState("GL-01"), "Booting");

    // The display has been booting since it opened, so the first steps tune the radio stack and
    // move on to locating at once.
    world_.Start();
    world_.RunFor(0.1);
    radio.Redraw();
    EXPECT_EQ(radio.Row(1), " COM1: 118.00 MHz");
    EXPECT_EQ(radio.Row(3), " COM2: 121.50 MHz");
    EXPECT_EQ(world_.Radio().LastState("GL-01"), "Locating");

    // Paused, the module does nothing although the host keeps calling it.
    world_.Sim().Plugins().Pause(true);
    world_.RunFor(10.0);
    EXPECT_EQ(world_.Radio().LastState("GL-01"), "Locating");
    world_.Sim().Plugins().Pause(false);
    world_.Step();
    EXPECT_EQ(world_.Radio().LastState("GL-01"), "Communicating");

    // Closing the viewport stops it and forgets the controllers. A display opened now makes a
    // new vessel controller, which stands still ...
    world_.Open(world_.FindVessel("SH-03"), 1, "Traffic Control");
    world_.Stop();
    world_.RunFor(10.0);
    EXPECT_EQ(world_.Radio().LastState("SH-03"), "Booting");
    // ... until a resume from a pause sets it going: it finds no traffic controller to tune to.
    world_.Sim().Plugins().Pause(true);
    world_.Sim().Plugins().Pause(false);
    world_.Step();
    EXPECT_EQ(world_.Radio().LastState("SH-03"), "Locating");
    world_.RunFor(3.5);
    EXPECT_EQ(world_.Radio().LastState("SH-03"), "No Communications");
}

TEST_F(SingleModuleE2E, ContactDepartureClearanceAndSignOffThroughTheDisplayKeys) {
    ASSERT_NE(Load(), nullptr);
    world_.Start();
    auto* gl01 = world_.FindVessel("GL-01");
    DisplayDriver mfd = world_.Open(gl01, 1, "Traffic Control");
    mfd.Redraw();
    // No boot page in this build: the main page shows the booting state.
    EXPECT_THAT(mfd.Row(0), HasSubstr("Main"));
    EXPECT_EQ(mfd.Row(2), " Booting");

    ASSERT_TRUE(WaitFor(
        mfd, [&] { return mfd.Row(2) == " Communicating"; }, 10.0));
    // The contact's name, right-aligned in 20 columns, without a prefix; no selection rows.
    EXPECT_EQ(mfd.Row(4), "            Alpha_TWR");
    EXPECT_THAT(mfd.Text(), Not(HasSubstr("Selected")));
    EXPECT_THAT(mfd.Text(), Not(HasSubstr("Autopilot")));
    // The main page's buttons and keys are those of the other build, the autopilot toggle among
    // them (the flag it switches is shown on no row here, and nothing in this build reads it).
    EXPECT_EQ(mfd.Label(3), "AUTO");
    EXPECT_TRUE(mfd.Button(3));
    EXPECT_TRUE(mfd.Press('A'));
    mfd.Redraw();
    EXPECT_THAT(mfd.Text(), Not(HasSubstr("Autopilot")));
    EXPECT_EQ(mfd.Label(6), "CNC");
    EXPECT_EQ(mfd.Label(7), "");

    mfd.Press('1');
    ASSERT_TRUE(WaitHeard("GL-01 This is Alpha_TWR. Roger."));
    mfd.Redraw();
    EXPECT_EQ(mfd.Label(6), "DClB");
    EXPECT_EQ(mfd.Label(7), "SO");

    // Without a base chosen on the base list the departure request is not sent.
    mfd.Press('1');
    world_.RunFor(5.0);
    EXPECT_FALSE(world_.Radio().Heard("Departure"));

    // Information, base list, the nearest base highlighted and selected.
    mfd.Press('I');
    mfd.Press('B');
    mfd.Redraw();
    mfd.Press('.');
    mfd.Redraw();
    EXPECT_THAT(mfd.Row(2), HasSubstr("Alpha"));
    mfd.Press("Return");
    mfd.Redraw();
    EXPECT_THAT(mfd.Row(0), HasSubstr("Main"));

    mfd.Press('1');
    ASSERT_TRUE(WaitHeard("Departure Clearance to Alpha granted."));
    mfd.Press('2');
    ASSERT_TRUE(WaitHeard("Alpha_TWR Roger. Signed Off GL-01."));
    mfd.Redraw();
    EXPECT_EQ(mfd.Label(6), "CNC");
    EXPECT_EQ(mfd.Label(7), "");

    EXPECT_THAT(world_.Radio().Texts(),
                ElementsAre("Alpha_TWR. This is GL-01.", "GL-01 This is Alpha_TWR. Roger.",
                            "Request Departure clearance to Alpha.",
                            "Departure Clearance to Alpha granted.", "GL-01, Signing Off.",
                            "Alpha_TWR Roger. Signed Off GL-01."));
    // The pilot heard both sides, in the comms history. Every exchange leaves two texts and the
    // reply in COM1's queue, which the radio poll takes one every 0.5 s.
    world_.RunFor(3.0);
    mfd.Press('H');
    mfd.Redraw();
    EXPECT_THAT(mfd.Text(), HasSubstr("GL-01 This is Alpha_TWR. Roger."));
    EXPECT_THAT(mfd.Text(), HasSubstr("Alpha_TWR Roger. Signed Off GL-01."));
    // The own request as heard: a radio text expanded as in the two-module build, its comma gone.
    EXPECT_THAT(mfd.Text(), HasSubstr("GL-01 Signing Off."));
    EXPECT_THAT(world_.FocusAnnotationText(), HasSubstr("Signed Off GL-01."));
}

TEST_F(SingleModuleE2E, ShipPagesAndScenarioLinesOfThisBuild) {
    ASSERT_NE(Load(), nullptr);
    world_.Start();
    auto* gl01 = world_.FindVessel("GL-01");
    DisplayDriver mfd = world_.Open(gl01, 1, "Traffic Control");
    DisplayDriver radio = world_.Open(gl01, 2, "Comms Radio");
    world_.RunFor(6.0);

    mfd.Press('I');
    mfd.Press('S');
    mfd.Redraw();
    EXPECT_EQ(mfd.Row(1), " SHIP        CLASS              DIST");
    mfd.Press('.');
    mfd.Redraw();
    // GL-02 on Alpha's pad 2 is the nearest: name in 10 columns, class in 18, distance in 5.
    EXPECT_EQ(mfd.Row(2), " GL-02      DeltaGlider          40K");
    mfd.Press('I');
    mfd.Redraw();
    EXPECT_THAT(mfd.Row(6), ::testing::StartsWith(" Transponder       112.60  "));
    EXPECT_THAT(mfd.Row(7), ::testing::StartsWith(" Docking Port 1    114.20  "));

    OrbiterScenarioFile scenario;
    mfd.Get().Mode()->WriteStatus(&scenario);
    radio.Get().Mode()->WriteStatus(&scenario);
    EXPECT_THAT(scenario.lines, ElementsAre("MFDCNTRL TESTING", "COMM1 118", "COMM2 121.5"));
}

}  // namespace
