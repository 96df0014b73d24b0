// The "Comms Radio" display on a stand-in display, registered directly with the host, over the
// MFD controller of the vessel.
#include <gmock/gmock.h>

#include <string>

#include "WinApi.h"
#include "mfd_module/mfd/CCommsRadioMFD.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "tests/mfd/MfdFixture.h"

namespace mfdtest {
namespace {

using ::testing::ElementsAre;

// Expected line colours: the selected radio is drawn yellow and the other green.
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Registers the display mode anew for each test. Key presses act on the controller at once, but
// the text and colours read back are those of the last Redraw(), so a test redraws before checking
// them.
class CommsRadioMfdTest : public MfdFixture {
protected:
    void SetUp() override {
        MfdFixture::SetUp();
        // A writable array, because the mode spec takes a non-const name; static, so the name is
        // still there after SetUp returns.
        static char name[] = "Comms Radio";
        MFDMODESPECEX spec{name, 0x13, nullptr, CommsRadioModeProc};
        world.World().RegisterMode(spec, nullptr);
    }

    // GL-01's controller (as the Traffic Control display would have made it) and the display.
    zsim::test::DisplayDriver OpenWithController(int com1 = 0) {
        // The controller has to exist before the display opens: a display opened without one stays
        // without it, as the last test shows.
        controller = ControllerFor("GL-01");
        controller->SetRadioChannel(1, com1);
        zsim::test::DisplayDriver display = world.Open(world.FindVessel("GL-01"), 2, "Comms Radio");
        display.Redraw();
        return display;
    }

    // Null until a test makes one. It is registered with the main controller, which destroys it in
    // TearDown, so tests must not delete it.
    MFDController* controller = nullptr;
};

TEST_F(CommsRadioMfdTest, ListsTheRadiosWithTheControllerHeard) {
    zsim::test::DisplayDriver display = OpenWithController(kAlphaTower);
    // Channels count 0.05 MHz steps up from 108.00, so 230 reads as 108.00 + 11.50 = 119.50 MHz.
    controller->SetRadioChannel(2, kBravoTower);  // a tower out of range
    display.Redraw();
    EXPECT_THAT(display.Row(0), ::testing::HasSubstr("COMM Reciever Stack"));
    EXPECT_EQ(display.Row(1), " COM1: 118.00 MHz");
    EXPECT_EQ(display.Row(2), std::string(15, ' ') + "Alpha_TWR");
    EXPECT_EQ(display.Row(3), " COM2: 119.50 MHz");
    EXPECT_EQ(display.Row(4), "    -----------");
    EXPECT_EQ(display.ColourAt(1, 1), kYellow);
    EXPECT_EQ(display.ColourAt(3, 1), kGreen);

    controller->SetRadioChannel(2, kSilent);  // nobody on the channel
    display.Redraw();
    EXPECT_EQ(display.Row(4), "    -----------");
    // No host step is needed: the redraw alone looks up who is heard, and a tower out of range
    // gives the same dashes as an unused channel.
    alphaTower->inRange = false;
    display.Redraw();
    EXPECT_EQ(display.Row(2), "    -----------");
}

TEST_F(CommsRadioMfdTest, SelectsOneOfTwoRadios) {
    zsim::test::DisplayDriver display = OpenWithController();
    auto* mode = dynamic_cast<CCommsRadioMFD*>(DisplayMode::ShownBy(display.Get().Mode()));
    ASSERT_NE(mode, nullptr);
    // At either end the selection stays put instead of wrapping as the channels do, yet the key
    // still counts as handled.
    EXPECT_TRUE(display.Press(','));  // already the first
    EXPECT_EQ(mode->GetSelectedRadio(), 1);
    EXPECT_TRUE(display.Press('.'));
    EXPECT_EQ(mode->GetSelectedRadio(), 2);
    EXPECT_TRUE(display.Press('.'));  // already the last
    EXPECT_EQ(mode->GetSelectedRadio(), 2);
    display.Redraw();
    EXPECT_EQ(display.ColourAt(1, 1), kGreen);
    EXPECT_EQ(display.ColourAt(3, 1), kYellow);

    EXPECT_TRUE(display.Press(']'));  // steps the selected radio only
    EXPECT_EQ(controller->GetRadioChannel(2), 1);
    EXPECT_EQ(controller->GetRadioChannel(1), 0);
}

// Key, COM1 before, COM1 after.
struct StepCase {
    char key;
    // Channel numbers from 0 (108.00 MHz) to 640 (140.00 MHz), not frequencies.
    int before;
    int after;
};

class CommsRadioStepTest : public CommsRadioMfdTest,
                           public ::testing::WithParamInterface<StepCase> {};

// A newly opened display has COM1 selected, so the key tunes that radio without choosing it first.
TEST_P(CommsRadioStepTest, StepsAndWraps) {
    const StepCase& row = GetParam();
    zsim::test::DisplayDriver display = OpenWithController(row.before);
    EXPECT_TRUE(display.Press(row.key));
    EXPECT_EQ(controller->GetRadioChannel(1), row.after);
}

// A step past an end lands on the opposite end and drops the remainder: 630 + 20 = 650 gives 0,
// and 10 - 20 = -10 gives 640.
INSTANTIATE_TEST_SUITE_P(Table, CommsRadioStepTest,
                         ::testing::Values(StepCase{']', 200, 201},   // +0.05 MHz
                                           StepCase{'[', 200, 199},   // -0.05 MHz
                                           StepCase{'=', 200, 220},   // +1.0 MHz
                                           StepCase{'-', 200, 180},   // -1.0 MHz
                                           StepCase{'[', 0, 640},     // 108.00 down to 140.00
                                           StepCase{']', 640, 0},     // 140.00 up to 108.00
                                           StepCase{'=', 630, 0},     // 139.50 up to 108.00
                                           StepCase{'-', 10, 640}));  // 108.50 down to 140.00

TEST_F(CommsRadioMfdTest, ShowsTheWrappedFrequency) {
    zsim::test::DisplayDriver display = OpenWithController(0);
    display.Press('[');
    display.Redraw();
    EXPECT_EQ(display.Row(1), " COM1: 140.00 MHz");
    display.Press(']');
    display.Redraw();
    EXPECT_EQ(display.Row(1), " COM1: 108.00 MHz");
}

TEST_F(CommsRadioMfdTest, ButtonsTypeTheirCharacters) {
    zsim::test::DisplayDriver display = OpenWithController(kAlphaTower);
    EXPECT_THAT(display.ButtonLabels(),
                ElementsAre("SL-", "SL+", "<", "<<", ">", ">>", "", "", "", "", "", ""));
    // Buttons and menu entries share a zero-based index, so entry 3 describes the button labelled
    // "<<".
    const std::vector<zsim::MenuEntry>& menu = display.Get().ButtonMenu();
    ASSERT_EQ(menu.size(), 12u);
    EXPECT_EQ(menu[3].line1, "Decr Frequency");
    EXPECT_EQ(menu[3].line2, "(step 1.0)");
    EXPECT_EQ(menu[3].selchar, '-');

    EXPECT_TRUE(display.Button(5));  // '=': +1.0 MHz
    EXPECT_EQ(controller->GetRadioChannel(1), kAlphaTower + 20);
    // Continues from the previous press: 200 + 20 = 220, then 220 - 1 = 219. The refused inputs
    // below must leave it there.
    EXPECT_TRUE(display.Button(2));  // '[': -0.05 MHz
    EXPECT_EQ(controller->GetRadioChannel(1), kAlphaTower + 19);
    EXPECT_FALSE(display.Button(6));                // no character
    EXPECT_FALSE(display.Get().PressButton(4, 0));  // not a button-down event
    EXPECT_EQ(controller->GetRadioChannel(1), kAlphaTower + 19);
    EXPECT_FALSE(display.Press('1'));
    EXPECT_FALSE(display.Press("Return"));
}

TEST_F(CommsRadioMfdTest, RetuningCom1DropsTheContact) {
    zsim::test::DisplayDriver display = OpenWithController();
    controller->PowerOn();
    // Ten seconds cover about 5 s of booting, which tunes COM1 to Alpha's tower, and about 3 s of
    // locating.
    ASSERT_TRUE(RunUntilState(controller, "Communicating", 10.0));
    display.Press(']');
    // The key changes the channel at once, but the controller reacts to it only in its next step.
    // COM1 is now on 201, where nobody answers.
    Step();
    EXPECT_EQ(StateName(controller), "Locating");
    EXPECT_EQ(controller->GetContact(), nullptr);
    ASSERT_TRUE(RunUntilState(controller, "No Communications", 4.0));
}

TEST_F(CommsRadioMfdTest, WithoutControllerShowsOnlyTheTitle) {
    // Opened directly, because OpenWithController would create the controller this test needs to
    // be absent.
    zsim::test::DisplayDriver display = world.Open(world.FindVessel("GL-01"), 2, "Comms Radio");
    display.Redraw();
    EXPECT_THAT(display.Row(0), ::testing::HasSubstr("COMM Reciever Stack"));
    EXPECT_EQ(display.Row(1), "");
    EXPECT_TRUE(display.Press('['));  // consumed, but nothing to tune
    // A controller made afterwards is not picked up by this display object.
    controller = ControllerFor("GL-01");
    display.Redraw();
    EXPECT_EQ(display.Row(1), "");
}

}  // namespace
}  // namespace mfdtest
