// The spoken form of the radio's texts: every text the controllers and pilots send, as they send
// it (expanded: full stops after names lost, one trailing space), and the odd numbers a text
// can carry. Only words are said: every number is in words.
#include "sim/audio/Phraseology.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <sstream>

#include "sim/audio/Recogniser.h"
#include "sim/pilot/HeardText.h"

namespace {

using zsim::audio::RadioVocabulary;
using zsim::audio::RecognitionWords;
using zsim::audio::SpokenForm;

// One case of the table: a text as it arrives with its two ends, and the exact string SpokenForm
// must return for it.
struct Row {
    // Every text but the empty one ends in a space, which no expected form keeps. A hyphen between
    // spaces after the opening name becomes a comma, while the one inside "take-off" or "Sign-On"
    // stays.
    const char* text;
    // The sender as the radio names it: a call sign such as GL-01 or a station such as Alpha_TWR,
    // whose suffix is said as a word: _TWR Tower, _GND Ground, _PLN Control.
    const char* from;
    // Null where the message has no addressee; the test turns that into an empty string. The name
    // may be a call sign or a plain word: Discovery is said as it stands, whereas ISS is spelled
    // India Sierra Sierra.
    const char* to;
    // Compared character by character, so capitals, commas and full stops count. Digits use the
    // radio's own words, with tree, fower, fife and niner for 3, 4, 5 and 9.
    const char* spoken;
};

// The number rows come in contrasting pairs. Heading -45 is 360 - 45 = 315, "tree one fife", and
// -0 becomes 360, but "Descend to -0" is plain "zero". 2500 is "two thousand fife hundred", while
// 1250 is no whole hundred and goes digit by digit. 121.90 loses its last zero, 118.05 keeps the
// inner one. A bare 850 gets metres only because the sentence is about distance; "hold at 500"
// gets no unit.
const Row kRows[] = {
    // contact and sign-off, both ways
    {"Alpha_TWR - This is GL-01 ", "GL-01", "Alpha_TWR", "Alpha Tower, This is Golf Lima zero one"},
    {"Alpha_TWR - Roger GL-01 ", "Alpha_TWR", "GL-01", "Alpha Tower, Roger Golf Lima zero one"},
    {"Earth_PLN - Welcome back GL-02 ", "Earth_PLN", "GL-02",
     "Earth Control, Welcome back Golf Lima zero two"},
    {"Bravo_GND - GL-01 signing off. ", "GL-01", "Bravo_GND",
     "Bravo Ground, Golf Lima zero one signing off."},
    {"Bravo_GND - GL-01 Roger. Signing Off. ", "Bravo_GND", "GL-01",
     "Bravo Ground, Golf Lima zero one Roger. Signing Off."},
    {"Alpha_GND - GL-01 You are leaving my airspace. Sign-off approved. ", "Alpha_GND", "GL-01",
     "Alpha Ground, Golf Lima zero one You are leaving my airspace. Sign-off approved."},
    {"Alpha_TWR - GL-01 not under my control. ", "Alpha_TWR", "GL-01",
     "Alpha Tower, Golf Lima zero one not under my control."},
    {"Alpha_TWR - GL-01 not identified on my radar. ", "Alpha_TWR", "GL-01",
     "Alpha Tower, Golf Lima zero one not identified on my radar."},
    {"Please perform Sign-On procedure. ", "Alpha_TWR", "GL-01",
     "Please perform Sign-On procedure."},
    {"Cape_Hope_TWR - I cannot handle your request. ", "Cape_Hope_TWR", nullptr,
     "Cape Hope Tower, I cannot handle your request."},
    // a request with no recipient: the template's leading hyphen is no pause
    {" - This is GL-01 ", "GL-01", nullptr, "This is Golf Lima zero one"},
    // the pilots' requests
    {"GL-01 - Request Approach to Alpha ", "GL-01", "Alpha_TWR",
     "Golf Lima zero one, Request Approach to Alpha"},
    {"GL-01 - Request Clearance to Bravo ", "GL-01", "Alpha_TWR",
     "Golf Lima zero one, Request Clearance to Bravo"},
    {"GL-01 - Request direction to Moon_Base ", "GL-01", "Earth_PLN",
     "Golf Lima zero one, Request direction to Moon Base"},
    {"GL-01 - Request distance to Bravo ", "GL-01", "Earth_PLN",
     "Golf Lima zero one, Request distance to Bravo"},
    // approach and departure
    {"Alpha_TWR - GL-01 Permission for approach granted. ", "Alpha_TWR", "GL-01",
     "Alpha Tower, Golf Lima zero one Permission for approach granted."},
    {"Please stand by for approach procedures. ", "Alpha_TWR", "GL-01",
     "Please stand by for approach procedures."},
    {"Alpha_TWR - GL-01 Permission to Bravo granted. ", "Alpha_TWR", "GL-01",
     "Alpha Tower, Golf Lima zero one Permission to Bravo granted."},
    {"Please stand by for take-off clearance. ", "Alpha_TWR", "GL-01",
     "Please stand by for take-off clearance."},
    {"GL-01 You are cleared for Approach to Landing Pad 1. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one You are cleared for Approach to Landing Pad one."},
    {"GL-01 You are cleared for Landing on Pad 12. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one You are cleared for Landing on Pad one two."},
    {"GL-01 No free Landing pad available. Please hold position. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one No free Landing pad available. Please hold position."},
    {"GL-01 Please hold position. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please hold position."},
    {"GL-01 Please initiate touchdown procedures ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please initiate touchdown procedures"},
    {"GL-01 Touchdown. Please initiate engine shutdown. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Touchdown. Please initiate engine shutdown."},
    // the controllers' two misspellings said as meant
    {"GL-01 Contact ground for further assitance. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Contact ground for further assistance."},
    {"GL-01 Plase take-off and hold at 500. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please take-off and hold at fife hundred."},
    {"GL-01 Please proceed to Bravo on own navigation. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please proceed to Bravo on own navigation."},
    // headings: three digits from 001 to 360, whatever the sign
    {"GL-01 Please turn heading 90. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading zero niner zero."},
    {"GL-01 Please turn heading 7. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading zero zero seven."},
    {"GL-01 Please turn heading 0. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading tree six zero."},
    {"GL-01 Please turn heading 360. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading tree six zero."},
    {"GL-01 Please turn heading -45. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please turn heading tree one fife."},
    {"GL-01 - Heading to Bravo is -0. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Heading to Bravo is tree six zero."},
    {"GL-01 - Heading to Bravo is -180. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Heading to Bravo is one eight zero."},
    {"GL-01 - Heading to Bravo is 245. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Heading to Bravo is two fower fife."},
    // distances: K and M wherever they stand, a bare number metres in a distance sentence
    {"GL-01 - Distance to Bravo is 63K. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Bravo is six tree kilometres."},
    {"GL-01 - Distance to Moon_Base is 1M. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Moon Base is one megametre."},
    {"GL-01 - Distance to Bravo is 850. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Bravo is eight fife zero metres."},
    {"GL-01 - Distance to Bravo is 384M. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Bravo is tree eight fower megametres."},
    {"GL-01 - Distance to Sol is 150G. ", "Earth_PLN", "GL-01",
     "Golf Lima zero one, Distance to Sol is one fife zero gigametres."},
    {"Traffic -63K north ", "Alpha_TWR", "GL-01", "Traffic minus six tree kilometres north"},
    {"Traffic 500M out ", "Alpha_TWR", "GL-01", "Traffic fife hundred megametres out"},
    // other numbers: digit by digit, whole hundreds and thousands as such, "minus" before
    {"GL-01 Please reduce speed to under 20 m/s. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please reduce speed to under two zero metres per second."},
    {"GL-01 Please reduce speed to under 100 m/s. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please reduce speed to under one hundred metres per second."},
    {"GL-01 Plase take-off and hold at 2500. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please take-off and hold at two thousand fife hundred."},
    {"GL-01 Plase take-off and hold at 12000. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please take-off and hold at one two thousand."},
    {"GL-01 Plase take-off and hold at 1250. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Please take-off and hold at one two fife zero."},
    {"Descend to -5 ", "Alpha_TWR", "GL-01", "Descend to minus fife"},
    {"Descend to -0 ", "Alpha_TWR", "GL-01", "Descend to zero"},
    // frequencies digit by digit
    {"GL-01 Contact Alpha_GND on 121.90. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one Contact Alpha Ground on one two one decimal niner."},
    {"Tune 118.05 ", "Alpha_TWR", "GL-01", "Tune one one eight decimal zero fife"},
    // a call sign the text names without being sender or addressee, and a vessel named by a word
    {"Alpha_TWR - N42X traffic ", "Alpha_TWR", "GL-01",
     "Alpha Tower, November fower two X-ray traffic"},
    {"Alpha_TWR - Roger Discovery ", "Alpha_TWR", "Discovery", "Alpha Tower, Roger Discovery"},
    {"Alpha_TWR - Roger ISS ", "Alpha_TWR", "ISS", "Alpha Tower, Roger India Sierra Sierra"},
    {"Alpha_TWR - Roger JA-9K ", "Alpha_TWR", "JA-9K",
     "Alpha Tower, Roger Juliet Alpha niner Kilo"},
    // the single-module build's texts
    {"Alpha_TWR. This is GL-01. ", "GL-01", "Alpha_TWR",
     "Alpha Tower. This is Golf Lima zero one."},
    {"GL-01 This is Alpha_TWR. Roger. ", "Alpha_TWR", "GL-01",
     "Golf Lima zero one This is Alpha Tower. Roger."},
    {"GL-01, Signing Off. ", "GL-01", "Alpha_TWR", "Golf Lima zero one, Signing Off."},
    {"Alpha_TWR Roger. Signed Off GL-01. ", "Alpha_TWR", "GL-01",
     "Alpha Tower Roger. Signed Off Golf Lima zero one."},
    {"Request Departure clearance to Alpha. ", "GL-01", "Alpha_TWR",
     "Request Departure clearance to Alpha."},
    {"Departure Clearance to Alpha granted. ", "Alpha_TWR", "GL-01",
     "Departure Clearance to Alpha granted."},
    {"Not a valid base. Clearance denied. ", "Alpha_TWR", "GL-01",
     "Not a valid base. Clearance denied."},
    {"", "Alpha_TWR", "GL-01", ""},
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Row. Without it a failing case would be shown as the raw bytes of the struct, which are
// mostly pointers.
void PrintTo(const Row& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

// Empty on purpose: it only gives the parameterised test its type, and GetParam returns the row.
class SpokenFormTest : public ::testing::TestWithParam<Row> {};

// Runs once for each row. A null name has to be replaced before the call, since a std::string
// cannot be built from a null pointer.
TEST_P(SpokenFormTest, SaysTheTextAsARadioOperatorWould) {
    const Row& row = GetParam();
    EXPECT_EQ(SpokenForm(row.text, row.from ? row.from : "", row.to ? row.to : ""), row.spoken)
        << "text: \"" << row.text << "\"";
}

// The cases are numbered by their place in the table, so a row inserted in the middle shifts the
// names of those after it. The text in the failure message identifies a row more reliably than its
// number.
INSTANTIATE_TEST_SUITE_P(RadioTexts, SpokenFormTest, ::testing::ValuesIn(kRows));

// A controller's text as the radios carry it: the macros replaced by names (whatever follows a
// macro in its token is lost), the number of a format by `number`, one space after every word.
std::string Expanded(const std::string& text, const std::string& number) {
    // Reading by words drops leading spaces and folds runs of them, so only the single spaces
    // added below remain.
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word) {
        // rfind with position 0 matches only at the start of the word. The whole word is then
        // replaced, which is how "%TO%." becomes "GL-01" without its full stop.
        if (word.rfind("%TO%", 0) == 0)
            word = "GL-01";
        else if (word.rfind("%FM%", 0) == 0)
            word = "Alpha_TWR";
        else if (word.rfind("%BS%", 0) == 0)
            word = "Bravo";
        // Here only the format itself is replaced, so what surrounds it survives: "%1.0f." with
        // -45 gives "-45.". Each format is replaced once in a word, at its first place. A word
        // that was a macro is a name by now and holds none of them.
        for (const char* format : {"%1.0f", "%i", "%5s"})
            if (size_t at = word.find(format); at != std::string::npos)
                word.replace(at, std::string(format).size(), number);
        // The space also follows the last word, which gives the trailing space the rows of the
        // table have.
        out += word + " ";
    }
    return out;
}

// A plain test beside the parameterised ones: those run under the prefix RadioTexts/, so the
// shared suite name does not clash. It checks no exact wording, only that whatever the controllers
// can send comes out in words the recogniser's vocabulary holds.
TEST(SpokenFormTest, EveryTextTheControllersSendIsSaidInTheRadiosVocabulary) {
    std::set<std::string> vocabulary;
    // Entries are split by the same function as the spoken text below, so both sides are compared
    // in the same form and an entry of several words counts as each of them.
    for (const std::string& w : RadioVocabulary())
        for (const std::string& v : RecognitionWords(w))
            vocabulary.insert(v);
    // Names of bases that Expanded puts into the texts, as "Alpha_TWR" and "Bravo"; they are added
    // here as names of the world.
    vocabulary.insert({"alpha", "bravo"});
    for (const zsim::Phrase& phrase : zsim::Phrases()) {
        // Each phrase meets each number, whether or not the pairing makes sense: a heading may get
        // 63K. Negative, zero, whole hundred and unit forms are all covered; a phrase without a
        // format is simply tried again unchanged.
        for (const char* number : {"-45", "0", "7", "500", "2", "63K", "850", "1M"}) {
            const std::string text = Expanded(phrase.text, number);
            const std::string spoken = SpokenForm(text, "Alpha_TWR", "GL-01");
            // A digit would be a number left unsaid, a percent sign an unreplaced macro or format,
            // and an underscore a raw station or base name. The cast is needed because isdigit is
            // undefined for a negative char.
            for (char c : spoken)
                EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c)) || c == '%' || c == '_')
                    << "\"" << text << "\" is said \"" << spoken << "\"";
            // A word outside the set could be spoken but not matched by a recogniser limited to
            // this vocabulary.
            for (const std::string& w : RecognitionWords(spoken))
                EXPECT_TRUE(vocabulary.count(w)) << "\"" << w << "\" of \"" << spoken << "\"";
        }
    }
}

}  // namespace
