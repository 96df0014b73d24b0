// One whole flight with both real modules loaded into the stand-in host: GL-01 comes in from 40 km
// west of Alpha, signs on with the tower, is guided down to a pad, lands, is handed to ground,
// signs off there, signs on with the tower again and departs for Bravo. The radio transcript
// must hold the whole dialogue in order.
//
// The pilot works the "Traffic Control" display through a Cockpit; another way of sending the
// offered commands (a test-side vessel controller, say) only needs another Cockpit.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;
using zsim::test::Transmission;

// What the pilot can do with the offered commands.
class Cockpit {
public:
    virtual ~Cockpit() = default;
    // True when the controller currently offers a command with this code.
    virtual bool Offers(std::string_view code) = 0;
    // Sends (or, for frequency changes, executes) the offered command with this code.
    virtual bool Send(std::string_view code) = 0;
    // Chooses a base as the destination of the commands that need one.
    virtual bool SelectBase(std::string_view name) = 0;
};

// The real display: command buttons 6 to 11 carry the offered commands' codes.
class DisplayCockpit : public Cockpit {
public:
    DisplayCockpit(TestWorld& w, DisplayDriver mfd) : w_(w), mfd_(mfd) {}

    bool Offers(std::string_view code) override { return Button(code) >= 0; }

    bool Send(std::string_view code) override {
        const int button = Button(code);
        return button >= 0 && mfd_.Button(button);
    }

    bool SelectBase(std::string_view name) override {
        // Main page -> Information -> Base List. The list is sorted nearest first and the
        // cursor's line n is drawn on row n + 1; Return selects the highlighted base.
        if (!mfd_.Press('I') || !mfd_.Press('B')) {
            return false;
        }
        for (int line = 1; line <= 10; ++line) {
            mfd_.Press('.');
            w_.Step();  // drawn in the next display pass
            if (mfd_.Row(line + 1).find(name) != std::string::npos) {
                mfd_.Press("Return");
                w_.Step();
                return mfd_.Contains(std::string("Selected Base: ") + std::string(name));
            }
        }
        return false;
    }

    DisplayDriver& Display() { return mfd_; }

private:
    int Button(std::string_view code) const {
        for (int button = 6; button < 12; ++button) {
            if (mfd_.Label(button) == code) {
                return button;
            }
        }
        return -1;
    }

    TestWorld& w_;
    DisplayDriver mfd_;
};

class FlightTest : public ::testing::Test {
protected:
    FlightTest() : root_("flight") {
        root_.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
        w.Seed(5);
        w.SetStep(0.05);
    }

    // Runs until something on the radio contains `fragment`; fails with the transcript.
    void AwaitHeard(const std::string& fragment, double timeout) {
        ASSERT_TRUE(w.RunUntil([&] { return w.Radio().Heard(fragment); }, timeout))
            << "waiting for \"" << fragment << "\"\n"
            << w.Radio().Format();
    }
    void AwaitOffered(Cockpit& cockpit, std::string_view code, double timeout) {
        ASSERT_TRUE(w.RunUntil([&] { return cockpit.Offers(code); }, timeout))
            << "waiting for " << code << "\n"
            << w.Radio().Format();
    }
    void SendOffered(Cockpit& cockpit, std::string_view code, double timeout = 30.0) {
        AwaitOffered(cockpit, code, timeout);
        ASSERT_TRUE(cockpit.Send(code)) << code;
    }

    TempRoot root_;
    TestWorld w{TestWorld::kDefault};
};

// `expected` must appear in the transcript in this order (each as the start of a text).
::testing::AssertionResult InOrder(const std::vector<Transmission>& transcript,
                                   const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const Transmission& t : transcript) {
        if (next < expected.size() && t.text.rfind(expected[next], 0) == 0) {
            ++next;
        }
    }
    if (next == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "missing in order: \"" << expected[next] << "\"";
}

TEST_F(FlightTest, FromFortyKilometresOutToThePadAndAwayToBravo) {
    ASSERT_NE(w.LoadModule(root_.ZentrelPath()), nullptr);
    w.Start();
    zsim::Vessel* glider = w.FindVessel("GL-01");
    zsim::Base* alpha = w.FindBase("Alpha");
    zsim::Base* bravo = w.FindBase("Bravo");
    ASSERT_NE(glider, nullptr);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(bravo, nullptr);
    // Inbound toward Alpha's reference point at 90 m/s, coming down to 1000 m.
    w.FlyToward(glider, 28.5, -80.6, 1000, 90);

    DisplayCockpit cockpit(w, w.Open(glider, 1, "Traffic Control"));

    // Sign-on with the tower, then the approach.
    SendOffered(cockpit, "CNTC", 60);
    AwaitHeard("Alpha_TWR - Roger GL-01", 30);
    SendOffered(cockpit, "ACLR", 10);
    AwaitHeard("Permission for approach granted.", 10);
    AwaitHeard("cleared for Approach to Landing Pad", 600);

    // GL-02 stands on pad 2, so pad 1 is GL-01's. Down to it, landing on arrival.
    w.FlyToPad(glider, alpha, 0, 40);
    AwaitHeard("Please hold position.", 600);
    AwaitHeard("Contact ground for further assitance.", 120);

    // Hand-over to ground: COM to the ground controller, sign on there, sign off.
    SendOffered(cockpit, "SCOM", 10);
    SendOffered(cockpit, "CNTC", 30);
    AwaitHeard("Alpha_GND - Roger GL-01", 20);
    SendOffered(cockpit, "SO", 10);
    AwaitHeard("Alpha_GND - GL-01 Roger. Signing Off.", 20);

    // Back to the tower for the departure to Bravo.
    SendOffered(cockpit, "SCOM", 10);
    SendOffered(cockpit, "CNTC", 30);
    AwaitHeard("Alpha_TWR - Welcome back GL-01", 30);
    AwaitOffered(cockpit, "DCLR", 10);
    ASSERT_TRUE(cockpit.SelectBase("Bravo")) << cockpit.Display().Text();
    SendOffered(cockpit, "DCLR", 5);
    AwaitHeard("Plase take-off and hold at 500.", 30);
    // Straight up from the pad (the glide path toward Bravo would climb too slowly), then away.
    constexpr double kDegrees = 57.29577951308232;
    const double padLat = glider->State().lat * kDegrees;
    const double padLng = glider->State().lng * kDegrees;
    w.LiftOff(glider, 10);
    w.FlyToward(glider, padLat, padLng, 600, 60);
    AwaitHeard("Please proceed to Bravo on own navigation.", 120);
    w.FlyToward(glider, 28.95, -80.05, 1000, 60);
    w.RunFor(5);

    const std::vector<std::string> expected = {
        "Alpha_TWR - This is GL-01",
        "Alpha_TWR - Roger GL-01 ",
        "GL-01 - Request Approach to Alpha ",
        "Alpha_TWR - GL-01 Permission for approach granted. ",
        "Please stand by for approach procedures. ",
        "GL-01 Please turn heading 90. ",
        "GL-01 You are cleared for Approach to Landing Pad 1. ",
        "GL-01 Please turn heading ",
        "GL-01 You are cleared for Landing on Pad 1. ",
        "GL-01 Please hold position. ",
        "GL-01 Please initiate touchdown procedures ",
        "GL-01 Touchdown. Please initiate engine shutdown. ",
        "GL-01 Contact ground for further assitance. ",
        "Alpha_GND - This is GL-01",
        "Alpha_GND - Roger GL-01 ",
        "Alpha_GND - GL-01 signing off. ",
        "Alpha_GND - GL-01 Roger. Signing Off. ",
        "Alpha_TWR - This is GL-01",
        "Alpha_TWR - Welcome back GL-01 ",
        "GL-01 - Request Clearance to Bravo ",
        "Alpha_TWR - GL-01 Permission to Bravo granted. ",
        "Please stand by for take-off clearance. ",
        "GL-01 Plase take-off and hold at 500. ",
        "GL-01 Please turn heading ",
        "GL-01 Please proceed to Bravo on own navigation. ",
    };
    EXPECT_TRUE(InOrder(w.Radio().Transmissions(), expected)) << w.Radio().Format();
    // Nothing went wrong on the way.
    for (const char* fault :
         {"not identified", "cannot handle", "No free Landing pad", "not under my control"}) {
        EXPECT_FALSE(w.Radio().Heard(fault)) << fault << "\n" << w.Radio().Format();
    }
    // After touchdown the tower offers the pad's NAV channel and the ground controller's COM.
    bool handOverList = false;
    for (const Transmission& t : w.Radio().Transmissions()) {
        if (t.kind == "list" && t.from == "Alpha_TWR" &&
            t.codes == std::vector<std::string>{"DCLR", "SO", "SNAV", "SCOM"}) {
            handOverList = true;
        }
    }
    EXPECT_TRUE(handOverList) << w.Radio().Format();
    // The landing procedure still has its say after touchdown: the tower's list after "Welcome
    // back" keeps the hand-over commands.
    const Transmission* welcome = w.Radio().Find("Alpha_TWR - Welcome back GL-01");
    ASSERT_NE(welcome, nullptr);
    const Transmission* afterWelcome = nullptr;
    for (const Transmission& t : w.Radio().Transmissions()) {
        if (afterWelcome == nullptr && t.kind == "list" && t.from == "Alpha_TWR" &&
            t.simt >= welcome->simt) {
            afterWelcome = &t;
        }
    }
    ASSERT_NE(afterWelcome, nullptr);
    EXPECT_EQ(afterWelcome->codes, (std::vector<std::string>{"DCLR", "SO", "SNAV", "SCOM"}));
    // Touchdown was reported only after the touchdown instruction, and each once.
    const Transmission* instruction = w.Radio().Find("Please initiate touchdown procedures");
    const Transmission* touchdown = w.Radio().Find("Touchdown. Please initiate engine shutdown.");
    ASSERT_NE(instruction, nullptr);
    ASSERT_NE(touchdown, nullptr);
    EXPECT_LT(instruction->simt, touchdown->simt);
    EXPECT_EQ(w.Radio().Count([](const Transmission& t) {
        return t.text.find("Touchdown.") != std::string::npos;
    }),
              1u);
}

}  // namespace
