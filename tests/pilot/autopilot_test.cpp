// The automatic pilot against hand-made displays and radio texts: what it presses and how it
// flies in answer to what it sees and hears.
#include "sim/pilot/AutoPilot.h"

#include <gtest/gtest.h>

#include <deque>

namespace zsim {
namespace {

// Plays the world around an AutoPilot by hand: a test paints a ScreenImage, adds radio lines and
// sets the flight state, then checks the input or the flight targets the pilot answers with. Look
// hands all of this to the pilot and moves the clock on; NextInput repeats Look until an input
// comes. Nothing reacts to a pressed key or a target, so the test must repaint the display or move
// the vessel itself before the next expectation. The last test checks AppendedLines alone, without
// a pilot.
constexpr double kRadius = 6371000.0;
const Rgb kGreen{0, 255, 0};
const Rgb kYellow{255, 255, 0};

// Writes one coloured cell per character and clips at the right edge. The row and the starting
// column must lie inside a screen that has already been resized.
void Put(ScreenImage& s, int row, int column, const std::string& text,
         Rgb colour = {192, 192, 192}) {
    for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < s.columns; ++i)
        s.At(row, column + static_cast<int>(i)) = {text[i], colour};
}

ScreenImage Page(const std::string& title) {
    ScreenImage s;
    s.vessel = "GL-01";
    s.mode = "Traffic Control";
    s.Resize(40, 25);
    Put(s, 0, 0, "Traffic Control", {255, 255, 255});
    Put(s, 0, 20, title, {192, 192, 0});
    return s;
}

ScreenImage MainPage(const std::string& state, const std::string& controller,
                     std::vector<std::string> codes, const std::string& base = "None") {
    ScreenImage s = Page("Main");
    Put(s, 2, 1, state);
    char contact[64];
    // Right-aligns the name as the real main page does: Alpha_TWR has 9 characters, so 11 blanks
    // go before it and it ends in column 32.
    std::snprintf(contact, sizeof contact, "Controller: %20s", controller.c_str());
    Put(s, 4, 1, controller.empty() ? "Controller: " : contact);
    Put(s, 5, 1, "Selected Base: " + base);
    s.labels = {"PG-", "PG+", "", "AUTO", "CH", "INFO"};
    // Codes land on the buttons from 6 on in the order given, at most six, so {"DCLR", "SO"} puts
    // SO on button 7.
    for (size_t i = 0; i < codes.size() && i < 6; ++i)
        s.labels[6 + i] = codes[i];
    return s;
}

// `highlighted` counts from 1, with 0 for no cursor. Entry i stands on row 2 + i, so 2 turns the
// second name, on row 3, yellow.
ScreenImage BaseList(const std::vector<std::string>& names, int highlighted) {
    ScreenImage s = Page("Base List");
    Put(s, 1, 1, "BASE                           DIST");
    for (size_t i = 0; i < names.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%-28s %5s", names[i].c_str(), "40K");
        Put(s, 2 + static_cast<int>(i), 1, line,
            static_cast<int>(i) + 1 == highlighted ? kYellow : kGreen);
    }
    s.labels[5] = "MAIN";
    s.labels[11] = "SEL";
    return s;
}

// Offset takes metres north, then east: Alpha's pad lies 150 m west of its base and Bravo's 100 m
// north. Pad and base differ in position so that a test can tell which one the pilot steers for.
Chart TestChart() {
    Chart chart;
    SurfacePoint alpha{Radians(28.5), Radians(-80.6)};
    SurfacePoint bravo{Radians(28.95), Radians(-80.05)};
    chart.bases.push_back({"Alpha", "Earth", alpha, {{Offset(alpha, 0, -150, kRadius), 110.1}}});
    chart.bases.push_back({"Bravo", "Earth", bravo, {{Offset(bravo, 100, 0, kRadius), 111.1}}});
    return chart;
}

// Holds one pilot bound for Bravo together with everything it can sense. The pilot keeps its phase
// between looks, so the order of steps within a test matters. While `open` is false it is shown no
// display at all.
class AutoPilotTest : public ::testing::Test {
protected:
    AutoPilot pilot{"GL-01", std::string("Bravo"), TestChart(), {Radians(90), 150, 2000}};
    PilotSenses senses;
    std::deque<std::string> annotation;
    ScreenImage display;
    bool open = false;

    void SetUp() override {
        // Starts 40 km west of Alpha and heading east, so the base lies straight ahead.
        senses.pos = Offset(TestChart().bases[0].pos, 0, -40000, kRadius);
        senses.alt = 2000;
        senses.heading = Radians(90);
        senses.airspeed = 150;
        senses.body = "Earth";
        senses.bodyRadius = kRadius;
    }

    // Keeps the last five lines, as a scrolling window would; a sixth line pushes out the first,
    // and the pilot has to work out what is new.
    void Hear(const std::string& line) {
        annotation.push_back(line);
        if (annotation.size() > 5)
            annotation.pop_front();
    }

    PilotDecision Look() {
        senses.annotation.clear();
        for (const std::string& line : annotation)
            senses.annotation += line + "\n";
        senses.display1 = open ? &display : nullptr;
        PilotDecision d = pilot.Look(senses);
        // Time moves on only after the decision, 0.1 s per look, so waits inside the pilot pass
        // only through repeated looks.
        senses.time += 0.1;
        return d;
    }

    // Looks until the pilot does something, for at most `seconds`.
    std::optional<PilotInput> NextInput(double seconds = 30.0) {
        // Thirty seconds make about 300 looks. Flight targets decided on the way are dropped;
        // tests that need them call Look directly.
        for (double t = 0; t < seconds; t += 0.1) {
            PilotDecision d = Look();
            if (d.input)
                return d.input;
        }
        return std::nullopt;
    }

    // Command buttons are selected by their digit ('1' for button 6).
    void ExpectButton(int button) {
        auto in = NextInput();
        ASSERT_TRUE(in);
        EXPECT_EQ(in->kind, PilotInput::Kind::Key);
        EXPECT_EQ(in->key, std::string(1, static_cast<char>('1' + button - 6)));
    }

    void ExpectKey(const std::string& key) {
        auto in = NextInput();
        ASSERT_TRUE(in);
        EXPECT_EQ(in->kind, PilotInput::Kind::Key);
        EXPECT_EQ(in->key, key);
    }
};

TEST_F(AutoPilotTest, SignsOnAndAsksForTheApproachOfTheTowerItReaches) {
    auto in = NextInput();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, PilotInput::Kind::Open);
    EXPECT_EQ(in->mode, "Traffic Control");
    open = true;

    display = MainPage("Booting", "", {});
    EXPECT_FALSE(NextInput(3.0));
    display = MainPage("Communicating", "Alpha_TWR", {"CNTC"});
    ExpectButton(6);

    // Our own call comes back as text first; only the controller's answer counts.
    Hear("Alpha_TWR - This is GL-01 ");
    EXPECT_FALSE(NextInput(3.0));
    Hear("Alpha_TWR - Roger GL-01 ");
    // Button 6 now carries ACLR instead of CNTC, so the same key sends a different request.
    display = MainPage("Communicating", "Alpha_TWR", {"ACLR", "SO"});
    ExpectButton(6);
    EXPECT_STREQ(pilot.PhaseName(), "requesting approach");
}

TEST_F(AutoPilotTest, SwitchedOnAfterASignOffTakesTheOfferedComChangeBeforeCalling) {
    // The display still offers the ground controller's hand-over list: the tower it names is on
    // another frequency, so a call from here would go unheard.
    open = true;
    // CNTC is offered too, on button 7; expecting button 6 shows that the com change goes first.
    display = MainPage("Communicating", "Alpha_GND", {"SCOM", "CNTC"});
    ExpectButton(6);
    display = MainPage("Locating", "", {});
    EXPECT_FALSE(NextInput(3.0));
    display = MainPage("Communicating", "Alpha_TWR", {"CNTC"});
    ExpectButton(6);
}

TEST_F(AutoPilotTest, FollowsHeadingAndSpeedInstructionsAddressedToItOnly) {
    open = true;
    display = MainPage("Communicating", "Alpha_TWR", {"CNTC"});
    ExpectButton(6);
    Hear("Alpha_TWR - Roger GL-01 ");
    display = MainPage("Communicating", "Alpha_TWR", {"ACLR", "SO"});
    ExpectButton(6);
    Hear("Alpha_TWR - GL-01 Permission for approach granted. ");
    Hear("Please stand by for approach procedures. ");
    Hear("GL-02 Please turn heading 200. ");
    PilotDecision d = Look();
    EXPECT_NEAR(Degrees(d.targets.heading), 90.0,
                1.0);  // bearing to the base; GL-02's turn is not ours
    Hear("GL-01 Please turn heading 93. ");
    d = Look();
    EXPECT_NEAR(Degrees(d.targets.heading), 93.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.targets.speed, 150.0);
    Hear("GL-01 Please reduce speed to under 100 m/s. ");
    d = Look();
    EXPECT_LT(d.targets.speed, 100.0);

    // From 8 km out, the heading must match the bearing to the pad, not to the base. Landing Pad 1
    // on the radio is pads[0] on the chart.
    senses.pos = Offset(TestChart().bases[0].pos, 0, -8000, kRadius);
    Hear("GL-01 You are cleared for Approach to Landing Pad 1. ");
    d = Look();
    EXPECT_STREQ(pilot.PhaseName(), "final");
    const Chart chart = TestChart();
    const ChartPad& pad = chart.bases[0].pads[0];
    EXPECT_NEAR(d.targets.heading, Bearing(senses.pos, pad.pos), 1e-9);
    EXPECT_LT(d.targets.alt, 2000.0);
}

TEST_F(AutoPilotTest, HoversOnHoldPositionAndLandsOnTouchdownProcedures) {
    open = true;
    display = MainPage("Communicating", "Alpha_TWR", {"CNTC"});
    ExpectButton(6);
    Hear("Alpha_TWR - Roger GL-01 ");
    display = MainPage("Communicating", "Alpha_TWR", {"ACLR", "SO"});
    ExpectButton(6);
    Hear("Alpha_TWR - GL-01 Permission for approach granted. ");
    Hear("GL-01 You are cleared for Approach to Landing Pad 1. ");
    // Lets the pilot take in the clearance while still far out, before it is set down over the
    // pad.
    Look();
    senses.pos = TestChart().bases[0].pads[0].pos;
    senses.alt = 25;
    senses.airspeed = 0;
    Hear("GL-01 Please hold position. ");
    PilotDecision d = Look();
    EXPECT_STREQ(pilot.PhaseName(), "over pad");
    EXPECT_DOUBLE_EQ(d.targets.speed, 0.0);
    EXPECT_GT(d.targets.alt, 0.0);
    Hear("GL-01 Please initiate touchdown procedures ");
    d = Look();
    EXPECT_LE(d.targets.alt, 0.0);

    senses.landed = true;
    senses.alt = 0;
    // Both lines arrive between two looks and push two old ones out of the window.
    Hear("GL-01 Touchdown. Please initiate engine shutdown. ");
    Hear("GL-01 Contact ground for further assitance. ");
    // SCOM is the fourth code, hence button 9 and key '4'; the pilot must pass over DCLR, SNAV and
    // the sign-off.
    display = MainPage("Communicating", "Alpha_TWR", {"DCLR", "SO", "SNAV", "SCOM"});
    ExpectButton(9);
    EXPECT_STREQ(pilot.PhaseName(), "switching to ground");
}

TEST_F(AutoPilotTest, PicksItsDestinationOnTheBaseListBeforeAskingToDepart) {
    senses.landed = true;
    senses.alt = 0;
    senses.airspeed = 0;
    open = true;
    display = MainPage("Communicating", "Alpha_TWR", {"CNTC"});
    ExpectButton(6);
    Hear("Alpha_TWR - Welcome back GL-01 ");
    // Clearance is already on offer, but no base is selected, so the pilot must first go to the
    // base list.
    display = MainPage("Communicating", "Alpha_TWR", {"DCLR", "SO"});
    ExpectKey("I");
    display = Page("Information");
    ExpectKey("B");
    display = BaseList({"Alpha", "Bravo", "Charlie"}, 0);
    ExpectKey(".");
    // The cursor is on Alpha, one line short of Bravo, so another step is due; Return may come
    // only once Bravo itself is yellow.
    display = BaseList({"Alpha", "Bravo", "Charlie"}, 1);
    ExpectKey(".");
    display = BaseList({"Alpha", "Bravo", "Charlie"}, 2);
    ExpectKey("Return");
    display = MainPage("Communicating", "Alpha_TWR", {"DCLR", "SO"}, "Bravo");
    ExpectButton(6);
    EXPECT_STREQ(pilot.PhaseName(), "requesting departure");

    Hear("Alpha_TWR - GL-01 Permission to Bravo granted. ");
    Hear("Please stand by for take-off clearance. ");
    Hear("GL-01 Plase take-off and hold at 500. ");
    PilotDecision d = Look();
    EXPECT_DOUBLE_EQ(d.targets.alt, 500.0);
    EXPECT_DOUBLE_EQ(d.targets.speed, 0.0);
    senses.landed = false;
    senses.alt = 320;
    Hear("GL-01 Please turn heading 43. ");
    d = Look();
    EXPECT_NEAR(Degrees(d.targets.heading), 43.0, 1e-9);
    senses.alt = 460;
    Hear("GL-01 Please proceed to Bravo on own navigation. ");
    // Own navigation ends the hold at 500 m: speed rises from 0 and the heading leaves the ordered
    // 43 degrees for Bravo.
    d = Look();
    EXPECT_GT(d.targets.speed, 50.0);
    EXPECT_NEAR(d.targets.heading, Bearing(senses.pos, TestChart().bases[1].pos), 1e-9);
    // It signs off before it calls the destination's tower.
    ExpectButton(7);
    EXPECT_STREQ(pilot.PhaseName(), "leaving tower");
}

// Compares an earlier window with a later one: the end of the first that reappears at the start of
// the second is old, and what follows it is new.
TEST(AutoPilotLines, FindsWhatScrolledIn) {
    using L = std::vector<std::string>;
    EXPECT_EQ(AutoPilot::AppendedLines({}, {"a"}), (L{"a"}));
    EXPECT_EQ(AutoPilot::AppendedLines({"a"}, {"a", "b"}), (L{"b"}));
    EXPECT_EQ(AutoPilot::AppendedLines({"a", "b", "c", "d", "e"}, {"b", "c", "d", "e", "f"}),
              (L{"f"}));
    // Only d and e overlap, so three lines are new. The parentheses keep the macro from splitting
    // the list at its commas.
    EXPECT_EQ(AutoPilot::AppendedLines({"a", "b", "c", "d", "e"}, {"d", "e", "f", "g", "h"}),
              (L{"f", "g", "h"}));
    // Repeated blanks allow several overlaps, and the longest must win: matching four leaves only
    // x, while matching one would report three blanks as new.
    EXPECT_EQ(AutoPilot::AppendedLines({"a", " ", " ", " ", " "}, {" ", " ", " ", " ", "x"}),
              (L{"x"}));
    EXPECT_TRUE(AutoPilot::AppendedLines({"a", "b"}, {"a", "b"}).empty());
    // The history page drops trailing blank rows: a window that only lost lines at its end.
    EXPECT_TRUE(AutoPilot::AppendedLines({"a", "b", "c"}, {"b"}).empty());
}

}  // namespace
}  // namespace zsim
