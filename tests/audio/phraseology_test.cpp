// The spoken form of the radio's texts, as the controllers and pilots send them (expanded: full
// stops after names lost, one trailing space).
#include "sim/audio/Phraseology.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using zsim::audio::SpokenForm;

struct Row {
    const char* text;
    const char* from;
    const char* to;
    const char* spoken;
};

const Row kRows[] = {
    // contact and sign-off, both ways
    {"Alpha_TWR - This is GL-01 ", "GL-01", "Alpha_TWR", "Alpha Tower, This is Golf Lima zero one"},
    {"Alpha_TWR - Roger GL-01 ", "Alpha_TWR", "GL-01", "Alpha Tower, Roger Golf Lima zero one"},
    {"Earth_PLN - Welcome back GL-02 ", "Earth_PLN", "GL-02",
     "Earth Control, Welcome back Golf Lima zero two"},
    {"Bravo_GND - GL-01 signing off. ", "GL-01", "Bravo_GND",
     "Bravo Ground, Golf Lima zero one signing off."},
    {"Alpha_GND - GL-01 You are leaving my airspace. Sign-off approved. ", "Alpha_GND", "GL-01",
     "Alpha Ground, Golf Lima zero one You are leaving my airspace. Sign-off approved."},
    {"Cape_Hope_TWR - I cannot handle your request. ", "Cape_Hope_TWR", nullptr,
     "Cape Hope Tower, I cannot handle your request."},
    // a request with no recipient: the template's leading hyphen is no pause
    {" - This is GL-01 ", "GL-01", nullptr, "This is Golf Lima zero one"},
    // headings as three digits, in instructions and in answers
    {"GL-01 Please turn heading 90. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading zero niner zero."},
    {"GL-01 Please turn heading 7. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading zero zero seven."},
    {"GL-01 - Heading to Bravo is 245. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Heading to Bravo is two four five."},
    // distances with their unit letters
    {"GL-01 - Distance to Bravo is 63K. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Bravo is 63 kilometres."},
    {"GL-01 - Distance to Moon_Base is 1M. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Moon Base is 1 megametre."},
    {"GL-01 - Distance to Bravo is 850. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Bravo is 850 metres."},
    // other numbers are said as numbers
    {"GL-01 Please reduce speed to under 20 m/s. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please reduce speed to under 20 metres per second."},
    {"GL-01 You are cleared for Landing on Pad 2. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one You are cleared for Landing on Pad 2."},
    {"GL-01 Plase take-off and hold at 500. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Plase take-off and hold at 500."},
    // frequencies digit by digit
    {"GL-01 Contact Alpha_GND on 121.90. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Contact Alpha Ground on one two one decimal niner."},
    {"Tune 118.05 ", "Alpha_TWR", "GL-01", "Tune one one eight decimal zero five"},
    // a call sign the text names without being sender or addressee, and a vessel named by a word
    {"Alpha_TWR - N42X traffic ", "Alpha_TWR", "GL-01",
     "Alpha Tower, November four two Xray traffic"},
    {"Alpha_TWR - Roger Discovery ", "Alpha_TWR", "Discovery", "Alpha Tower, Roger Discovery"},
    {"Alpha_TWR - Roger ISS ", "Alpha_TWR", "ISS", "Alpha Tower, Roger India Sierra Sierra"},
    {"Please stand by for take-off clearance. ", "Alpha_TWR", "GL-01",
     "Please stand by for take-off clearance."},
    {"", "Alpha_TWR", "GL-01", ""},
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class SpokenFormTest : public ::testing::TestWithParam<Row> {};

TEST_P(SpokenFormTest, SaysTheTextAsARadioOperatorWould) {
    const Row& row = GetParam();
    EXPECT_EQ(SpokenForm(row.text, row.from ? row.from : "", row.to ? row.to : ""), row.spoken)
        << "text: \"" << row.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(RadioTexts, SpokenFormTest, ::testing::ValuesIn(kRows));

}  // namespace
