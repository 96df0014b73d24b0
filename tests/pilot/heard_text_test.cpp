#include <gtest/gtest.h>

#include "sim/pilot/HeardText.h"

namespace zsim {
namespace {

struct Row {
    const char* line;  // as expanded: names in place of macros, one trailing space
    Heard kind;
    const char* from;
    const char* to;
    const char* base;
    double number;
};

const Row kRows[] = {
    {"Alpha_TWR - Roger GL-01 ", Heard::ContactAccepted, "Alpha_TWR", "GL-01", "", 0},
    {"Alpha_TWR - Welcome back GL-01 ", Heard::WelcomeBack, "Alpha_TWR", "GL-01", "", 0},
    {"Alpha_GND - GL-01 Roger. Signing Off. ", Heard::SignedOff, "Alpha_GND", "GL-01", "", 0},
    {"Alpha_TWR - GL-02 not under my control. ", Heard::NotUnderControl, "Alpha_TWR", "GL-02", "",
     0},
    {"Earth_PLN - I cannot handle your request. ", Heard::CannotHandle, "Earth_PLN", "", "", 0},
    {"Bravo_TWR - GL-01 not identified on my radar. ", Heard::NotIdentified, "Bravo_TWR", "GL-01",
     "", 0},
    {"Please perform Sign-On procedure. ", Heard::PerformSignOn, "", "", "", 0},
    {"Alpha_TWR - GL-01 You are leaving my airspace. Sign-off approved. ", Heard::LeavingAirspace,
     "Alpha_TWR", "GL-01", "", 0},
    {"Alpha_TWR - GL-01 Permission for approach granted. ", Heard::ApproachGranted, "Alpha_TWR",
     "GL-01", "", 0},
    {"Please stand by for approach procedures. ", Heard::StandByApproach, "", "", "", 0},
    {"GL-01 Please turn heading 93. ", Heard::TurnHeading, "", "GL-01", "", 93},
    {"GL-01 Please turn heading 360. ", Heard::TurnHeading, "", "GL-01", "", 360},
    {"GL-01 Please reduce speed to under 100 m/s. ", Heard::ReduceSpeed, "", "GL-01", "", 100},
    {"GL-01 Please reduce speed to under 5 m/s. ", Heard::ReduceSpeed, "", "GL-01", "", 5},
    {"GL-01 You are cleared for Approach to Landing Pad 2. ", Heard::ClearedApproachPad, "",
     "GL-01", "", 2},
    {"GL-01 No free Landing pad available. Please hold position. ", Heard::NoFreePad, "", "GL-01",
     "", 0},
    {"GL-01 You are cleared for Landing on Pad 2. ", Heard::ClearedLanding, "", "GL-01", "", 2},
    {"GL-01 Please hold position. ", Heard::HoldPosition, "", "GL-01", "", 0},
    {"GL-01 Please initiate touchdown procedures ", Heard::InitiateTouchdown, "", "GL-01", "", 0},
    {"GL-01 Touchdown. Please initiate engine shutdown. ", Heard::Touchdown, "", "GL-01", "", 0},
    {"GL-01 Contact ground for further assitance. ", Heard::ContactGround, "", "GL-01", "", 0},
    {"Alpha_TWR - GL-01 Permission to Bravo granted. ", Heard::DepartureGranted, "Alpha_TWR",
     "GL-01", "Bravo", 0},
    {"Please stand by for take-off clearance. ", Heard::StandByTakeoff, "", "", "", 0},
    {"GL-01 Plase take-off and hold at 500. ", Heard::TakeOffAndHold, "", "GL-01", "", 500},
    {"GL-01 Please proceed to Bravo on own navigation. ", Heard::ProceedOwnNavigation, "", "GL-01",
     "Bravo", 0},
    {"GL-01 - Heading to Bravo is 43. ", Heard::HeadingInfo, "", "GL-01", "Bravo", 43},
    {"GL-01 - Distance to Bravo is 73K. ", Heard::DistanceInfo, "", "GL-01", "Bravo", 73},
    // our own transmissions, heard back as text
    {"Alpha_TWR - This is GL-01 ", Heard::ContactRequest, "GL-01", "Alpha_TWR", "", 0},
    {" - This is GL-01 ", Heard::ContactRequest, "GL-01", "", "", 0},
    {"Alpha_GND - GL-01 signing off. ", Heard::SignOffRequest, "GL-01", "Alpha_GND", "", 0},
    {"GL-01 - Request Approach to Alpha ", Heard::ApproachRequest, "GL-01", "", "Alpha", 0},
    {"GL-01 - Request Clearance to Bravo ", Heard::DepartureRequest, "GL-01", "", "Bravo", 0},
    {"GL-01 - Request direction to Bravo ", Heard::DirectionRequest, "GL-01", "", "Bravo", 0},
    // an overheard copy was expanded twice; blanks carry no meaning
    {"GL-02  Please turn heading 271.  ", Heard::TurnHeading, "", "GL-02", "", 271},
    {" ", Heard::Blank, "", "", "", 0},
    {"", Heard::Blank, "", "", "", 0},
    {"Something else entirely ", Heard::Unknown, "", "", "", 0},
};

class HeardTexts : public ::testing::TestWithParam<Row> {};

TEST_P(HeardTexts, AreUnderstood) {
    const Row& r = GetParam();
    HeardText h = ParseHeard(r.line);
    EXPECT_EQ(h.kind, r.kind) << "'" << r.line << "' read as " << HeardName(h.kind);
    EXPECT_EQ(h.from, r.from);
    EXPECT_EQ(h.to, r.to);
    EXPECT_EQ(h.base, r.base);
    EXPECT_DOUBLE_EQ(h.number, r.number);
}

INSTANTIATE_TEST_SUITE_P(Table, HeardTexts, ::testing::ValuesIn(kRows));

// The comms history page shows 39 characters of a line.
TEST(HeardText, ACutLineIsTakenForTheMessageItBegins) {
    HeardText h = ParseHeard(" GL-02 Please proceed to Bravo on own nav", Cut::MidWord);
    EXPECT_EQ(h.kind, Heard::ProceedOwnNavigation);
    EXPECT_EQ(h.to, "GL-02");
    EXPECT_EQ(h.base, "Bravo");
    h = ParseHeard(" Alpha_TWR - GL-02 Permission to Bravo gr", Cut::MidWord);
    EXPECT_EQ(h.kind, Heard::DepartureGranted);
    EXPECT_EQ(h.base, "Bravo");
    // Cut after a whole word, the number before the cut is whole.
    h = ParseHeard(" GL-02 Please reduce speed to under 100 ", Cut::AtWord);
    EXPECT_EQ(h.kind, Heard::ReduceSpeed);
    EXPECT_DOUBLE_EQ(h.number, 100);
    // Not without enough of the message's words, and not when the number may have lost digits.
    EXPECT_EQ(ParseHeard(" GL-02 Please tu", Cut::MidWord).kind, Heard::Unknown);
    EXPECT_EQ(ParseHeard(" GL-0222 Please reduce speed to under 10", Cut::MidWord).kind,
              Heard::Unknown);
    // A whole line is not cut: its end must be there.
    EXPECT_EQ(ParseHeard(" GL-02 Please proceed to Bravo on own nav").kind, Heard::Unknown);
}

TEST(HeardText, SplitsAnnotationsIntoLines) {
    EXPECT_EQ(SplitLines("a \n \nb \n"), (std::vector<std::string>{"a ", " ", "b "}));
    EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace zsim
