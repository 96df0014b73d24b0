// Both real modules loaded once and used for several simulation sessions, as the simulator does
// when a pilot ends one scenario, goes back to the launch screen and starts another: the viewport
// closes, the world is replaced, the viewport opens again. Every session must behave as if it
// were the first of the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;
using zsim::test::Transmission;

// What a session said and did, in order: every transmission and every state change.
std::vector<std::string> Transcript(TestWorld& w) {
    std::vector<std::string> lines;
    for (const Transmission& t : w.Radio().Transmissions()) {
        lines.push_back(t.Format());
    }
    for (const auto& change : w.Radio().StateChanges()) {
        lines.push_back(std::to_string(change.simt) + " " + change.vessel + " " + change.state);
    }
    return lines;
}

// A session on the default world: a seed, then a script of displays and keys. Started on the
// world the harness holds at that moment (the viewport is opened here).
struct Session {
    unsigned long long seed;
    std::function<void(TestWorld&)> script;
};

// GL-01, flying toward Alpha, signs on with the tower and asks for an approach clearance; the
// tower's procedure runs on for a while (its delays are drawn from the host's random numbers).
void GliderAsksForAnApproach(TestWorld& w) {
    zsim::Vessel* glider = w.FindVessel("GL-01");
    w.Cruise(glider);
    DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
    mfd.Press('1');
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "ACLR"; }, 30.0)) << w.Radio().Format();
    mfd.Press('1');
    w.RunFor(60.0);
}

// GL-02, landed on Alpha, signs on from the pad and signs off again.
void LandedGliderSignsOnAndOff(TestWorld& w) {
    zsim::Vessel* glider = w.FindVessel("GL-02");
    w.SetFocus(glider);
    DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
    mfd.Press('1');
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(7) == "SO"; }, 30.0)) << w.Radio().Format();
    mfd.Press('2');
    w.RunFor(30.0);
}

const Session kA{3, GliderAsksForAnApproach};
const Session kB{11, LandedGliderSignsOnAndOff};

void Play(TestWorld& w, const Session& session) {
    w.Seed(session.seed);
    w.Radio().Clear();
    w.Start();
    session.script(w);
}

std::vector<std::string> Alone(const Session& session) {
    TempRoot root("sessions-alone");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    EXPECT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    Play(w, session);
    return Transcript(w);
}

TEST(Sessions, EachSessionOfAProcessSaysWhatItSaysAlone) {
    const std::vector<std::string> a = Alone(kA);
    const std::vector<std::string> b = Alone(kB);
    ASSERT_THAT(testing::PrintToString(a), HasSubstr("Permission for approach granted"));
    ASSERT_THAT(testing::PrintToString(b), HasSubstr("Signing Off"));

    TempRoot root("sessions-together");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    Play(w, kA);
    EXPECT_EQ(Transcript(w), a);
    w.NewSession(TestWorld::kDefault);
    Play(w, kB);
    EXPECT_EQ(Transcript(w), b);
    w.NewSession(TestWorld::kDefault);
    Play(w, kA);
    EXPECT_EQ(Transcript(w), a);
}

// Only a planet controller: it answers a sign-on after exactly 5 s (plus its radio's polling),
// so a controller stepped twice per step, or registered twice, shows at once.
class PlanetOnlyTest : public testing::Test {
protected:
    PlanetOnlyTest() {
        root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
        root.File("Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.50\nEND_INFO\n");
        Build();
        EXPECT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    }

    void Build() {
        auto* earth = w.AddBody("Earth", 6371000.0);
        w.AddVessel("GL-01").At(earth, 10.0, 20.0, 3000.0).Class("DeltaGlider").NavReceivers(2);
        w.World().SetFocusRecord(w.FindVessel("GL-01"));
    }

    // Signs GL-01 on; the seconds between the request going out and the planet's reply.
    double SignOn() {
        w.Radio().Clear();
        zsim::Vessel* glider = w.FindVessel("GL-01");
        DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
        EXPECT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
        mfd.Press('1');
        EXPECT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Earth_PLN - Roger GL-01"); }, 30.0))
            << w.Radio().Format();
        w.RunFor(10.0);
        const Transmission* request = w.Radio().Find("", "GL-01");
        const Transmission* reply = w.Radio().Find("Earth_PLN - Roger GL-01");
        EXPECT_EQ(w.Radio().Count([](const Transmission& t) {
            return t.text.find("Roger GL-01") != std::string::npos;
        }),
                  1u)
            << w.Radio().Format();
        if (request == nullptr || reply == nullptr) {
            ADD_FAILURE() << w.Radio().Format();
            return -1.0;
        }
        return reply->simt - request->simt;
    }

    TempRoot root{"sessions-planet"};
    TestWorld w;
};

TEST_F(PlanetOnlyTest, ASignOnIsAnsweredAfterTheSameDelayInEverySession) {
    w.Start();
    const double first = SignOn();
    EXPECT_GE(first, 5.0);
    EXPECT_LE(first, 5.6);

    // The same world, the viewport closed and opened again. The radio's polling now runs from
    // another moment, so the reply may come a step or two earlier or later, but not sooner than
    // the delay and not twice.
    w.Stop();
    w.Start();
    w.Display(w.FindVessel("GL-01"), 1).Close();
    const double again = SignOn();
    EXPECT_GE(again, 5.0);
    EXPECT_LE(again, 5.6);

    // A new world, started at the same time as the first: the very same delay.
    w.NewSession();
    Build();
    w.Start();
    EXPECT_EQ(SignOn(), first);
}

// The vessel of the new world is another vessel: its display boots afresh and signs on again,
// nothing of the first session's controller (contact, history, command list) is carried over.
TEST(Sessions, TheNewWorldsVesselGetsAFreshControllerAndAFreshRecord) {
    TempRoot root("sessions-fresh");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    Play(w, kA);
    ASSERT_EQ(w.Radio().LastState("GL-01"), "Communicating");

    w.NewSession(TestWorld::kDefault);
    w.Radio().Clear();
    w.Start();
    zsim::Vessel* glider = w.FindVessel("GL-01");
    w.Cruise(glider);
    DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
    w.Step();
    ASSERT_FALSE(w.Radio().StateChanges().empty());
    EXPECT_EQ(w.Radio().StateChanges().front().state, "Booting");
    EXPECT_THAT(mfd.Text(), Not(HasSubstr("Roger")));
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
    mfd.Press('1');
    EXPECT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Alpha_TWR - Roger GL-01"); }, 30.0))
        << w.Radio().Format();
}

// A display left open while the viewport closes and opens again on the same world: the new run
// destroyed the controller the display's mode object used. The mode must let go of it and stay
// usable until the pilot switches the display away and back.
TEST(Sessions, ADisplayOpenAcrossANewRunNeverUsesTheDestroyedController) {
    TempRoot root("sessions-open-display");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    Play(w, kA);
    zsim::Vessel* glider = w.FindVessel("GL-01");
    DisplayDriver mfd = w.Display(glider, 1);
    DisplayDriver radio = w.Open(glider, 2, "Comms Radio");
    w.Step();

    w.Stop();
    w.Start();
    for (char key : {'1', '2', 'G', 'B', 'S', 'H'}) {
        mfd.Press(key);
        radio.Press(key);
        w.RunFor(0.5);
    }
    for (int button = 0; button < 12; ++button) {
        mfd.Button(button);
        radio.Button(button);
        w.Step();
    }
    mfd.Close();
    radio.Close();
    w.Radio().Clear();
    mfd = w.Open(glider, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
    mfd.Press('1');
    EXPECT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Alpha_TWR - Roger GL-01"); }, 30.0))
        << w.Radio().Format();
}

// The request leaves the vessel's radio in the step of the key press and reaches the mediator's
// queue in the next; the new run starts with it still there. It goes with the old run (the
// sanitizer build sees it freed, and nothing of it used) and is never heard in the new one.
TEST(Sessions, ATransmissionOnTheWayWhenARunEndsGoesWithIt) {
    TempRoot root("sessions-pending");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.Start();
    zsim::Vessel* glider = w.FindVessel("GL-01");
    DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();
    mfd.Press('1');
    w.Step();
    ASSERT_TRUE(w.Radio().Transmissions().empty()) << w.Radio().Format();

    w.Stop();
    w.Start();
    w.RunFor(20.0);
    EXPECT_TRUE(w.Radio().Transmissions().empty()) << w.Radio().Format();
}

}  // namespace
