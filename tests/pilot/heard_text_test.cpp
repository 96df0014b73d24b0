/*
 * Checks that a radio text is turned back into its kind, sender, addressee, base and number.
 * Hand-written rows cover whole lines, and separate tests cover lines cut short and the splitting
 * of annotations. The phrase table is then held against the controllers' source code in both
 * directions, so a text changed on one side alone fails here. Finally the phrases of that table
 * are filled with sample values, as the radio would deliver them, and parsed again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "sim/pilot/HeardText.h"

namespace zsim {
namespace {

// One heard line and what the parser must make of it. An empty string or a 0 means that the line
// holds no such part.
struct Row {
    const char* line;  // as expanded: names in place of macros, one trailing space
    Heard kind;
    const char* from;
    const char* to;
    const char* base;
    double number;
};

// Wording decides who speaks: in "Alpha_TWR - GL-01 Permission ..." the first name is the sender,
// in "Alpha_TWR - This is GL-01" it is the station being called. Odd spellings such as "Plase"
// must stay, because the texts are matched as they are sent.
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
    // With Cut::MidWord the last word may be a fragment: "nav" passes as the start of
    // "navigation", and the addressee and base before it are still read.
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
    // Each newline ends a line and is dropped, while the blanks before it stay. Nothing is added
    // after the last newline, so three newlines give three lines.
    EXPECT_EQ(SplitLines("a \n \nb \n"), (std::vector<std::string>{"a ", " ", "b "}));
    EXPECT_TRUE(SplitLines("").empty());
}

// ---- every text the controllers send -----------------------------------------------------------

// The radio texts in the controller module's and the core library's sources: every string
// literal (comments left out) that holds a message macro, that is formatted with macros as its
// arguments ("%s Please hold position.", "%TO%"), or that is a message of its own ("Please ...").
// A formatted text's %s stand for the macro literals that follow it in the call.
std::set<std::string> TextsInTheControllerSources() {
    namespace fs = std::filesystem;
    const auto isMacro = [](const std::string& s) {
        return s.size() == 4 && s[0] == '%' && s[3] == '%';
    };
    std::set<std::string> texts;
    for (const char* folder : {"controller_module", "library/commands"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(ZENTREL_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream buffer;
            buffer << in.rdbuf();
            const std::string code = buffer.str();
            // The literals in order, each with where it ends.
            std::vector<std::pair<std::string, size_t>> literals;
            // A small scanner over the raw source. Each branch leaves i on the last character of
            // what it skipped, and the loop's own increment then steps past it.
            for (size_t i = 0; i < code.size(); ++i) {
                // Comments are skipped first, because an apostrophe or quotation mark in their
                // prose would otherwise open a literal.
                if (code.compare(i, 2, "//") == 0) {
                    i = code.find('\n', i);
                } else if (code.compare(i, 2, "/*") == 0) {
                    i = code.find("*/", i) + 1;
                } else if (code[i] == '\'') {
                    // Skipped so that a quotation mark written as a character does not open a
                    // string. The search for the end starts at i + 2 for a plain character and at
                    // i + 3 for an escaped one, so an escaped apostrophe is not taken for the
                    // closing one.
                    i = code.find('\'', i + (code[i + 1] == '\\' ? 2 : 1) + 1);
                } else if (code[i] == '"') {
                    std::string literal;
                    // The backslash is dropped and the character after it taken as it stands, so
                    // an escaped quotation mark does not end the literal.
                    for (++i; code[i] != '"'; ++i)
                        literal += code[i] == '\\' ? code[++i] : code[i];
                    literals.emplace_back(literal, i + 1);
                }
                // A search that ran off the end leaves npos in i; the increment would wrap it to 0
                // and start the scan again.
                if (i == std::string::npos)
                    break;
            }
            for (size_t k = 0; k < literals.size(); ++k) {
                std::string text = literals[k].first;
                const bool macro = text.find("%TO%") != std::string::npos ||
                                   text.find("%FM%") != std::string::npos ||
                                   text.find("%BS%") != std::string::npos;
                const bool formatted = text.rfind("%s ", 0) == 0;
                // A bare macro is an argument of a formatted text, not a text itself, so it counts
                // only in the loop below.
                if (isMacro(text) || !(macro || formatted || text.rfind("Please ", 0) == 0))
                    continue;
                // Fills the %s places from left to right with the literals that follow: "%s Please
                // hold position." and then "%TO%" become "%TO% Please hold position.". It stops
                // when no %s is left or the next literal is not an adjoining macro argument.
                for (size_t next = k + 1, at = 0; formatted && next < literals.size(); ++next) {
                    at = text.find("%s", at);
                    const size_t gap = literals[next - 1].second;
                    // Works back from the stored end to the opening quotation mark: a "%TO%"
                    // ending at 56 gives 56 - 4 - 2 = 50. If anything but blanks, commas and
                    // newlines lies between the previous literal and that mark, the next literal
                    // is not the following argument.
                    const size_t quote = literals[next].second - literals[next].first.size() - 2;
                    if (at == std::string::npos || !isMacro(literals[next].first) ||
                        code.find_first_not_of(" ,\n", gap) != quote)
                        break;
                    text.replace(at, 2, literals[next].first);
                }
                texts.insert(text);
            }
        }
    }
    return texts;
}

TEST(PhraseTable, HoldsEveryTextTheControllersSendAndNoOther) {
    const std::set<std::string> sent = TextsInTheControllerSources();
    std::set<std::string> known;
    for (const Phrase& p : Phrases())
        known.insert(p.text);
    for (const std::string& text : sent)
        EXPECT_TRUE(known.count(text))
            << "the controllers send \"" << text << "\", which the phrase table does not know";
    for (const std::string& text : known)
        EXPECT_TRUE(sent.count(text))
            << "the phrase table knows \"" << text << "\", which no controller sends";
    // An empty scan and an empty table would agree with each other, so a minimum number of texts
    // is asked for as well.
    EXPECT_GT(sent.size(), 25u);
}

// A phrase as the radios hear it: formatted with sample values, then expanded the way a command
// expands its template (a macro takes its whole word, commas and runs of blanks are gone, every
// word is followed by one space), with `leftOut` expanding to nothing.
std::string Expanded(std::string text, const char* leftOut) {
    // Only the first place of each conversion is filled. The blanks in "  73K" are the padding of
    // a five-wide field. A phrase with another conversion needs a sample added here.
    for (const auto& [conversion, value] :
         {std::pair<std::string, std::string>{"%1.0f", "270"}, {"%i", "2"}, {"%5s", "  73K"}}) {
        if (size_t at = text.find(conversion); at != std::string::npos)
            text.replace(at, conversion.size(), value);
    }
    std::string heard;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (leftOut && word.rfind(leftOut, 0) == 0)
            word.clear();
        else if (word.rfind("%TO%", 0) == 0)
            word = "GL-01";
        else if (word.rfind("%FM%", 0) == 0)
            word = "Alpha_TWR";
        else if (word.rfind("%BS%", 0) == 0)
            word = "Bravo";
        // A word that expands to nothing still leaves its blank, which is how a line like " - This
        // is GL-01 " comes to begin with one.
        heard += word + " ";
    }
    return heard;
}

class SentPhrase : public ::testing::TestWithParam<Phrase> {};

TEST_P(SentPhrase, AreHeardAsTheirKindWithTheirParts) {
    const Phrase& p = GetParam();
    // The first pass fills in everything; the second leaves out the macro that may be empty and
    // runs only for phrases that name one. The cast gives both entries the type the braced list
    // needs.
    for (const char* leftOut : {static_cast<const char*>(nullptr), p.mayBeEmpty}) {
        const std::string text(p.text);
        const std::string line = Expanded(text, leftOut);
        const auto has = [&](const char* macro) {
            return text.find(macro) != std::string::npos &&
                   !(leftOut && std::string(leftOut) == macro);
        };
        const HeardText h = ParseHeard(line);
        EXPECT_EQ(h.kind, p.kind) << "'" << line << "' read as " << HeardName(h.kind);
        EXPECT_EQ(h.to, has("%TO%") ? "GL-01" : "") << line;
        EXPECT_EQ(h.from, has("%FM%") ? "Alpha_TWR" : "") << line;
        EXPECT_EQ(h.base, has("%BS%") ? "Bravo" : "") << line;
        // No sample is 0, so 0 can stand for a phrase without a number and also settles the
        // expected hasNumber. The first conversion found wins, so a phrase is expected to carry
        // one number at most; "73K" is read as 73.
        const double number = has("%1.0f") ? 270 : has("%i") ? 2 : has("%5s") ? 73 : 0;
        EXPECT_EQ(h.hasNumber, number != 0) << line;
        EXPECT_DOUBLE_EQ(h.number, number) << line;
        if (p.mayBeEmpty == nullptr)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SentPhrase,
                         ::testing::ValuesIn(Phrases().begin(), Phrases().end()));

}  // namespace
}  // namespace zsim
