/*
 * Checks how transcripts are read into dialogues and how one dialogue is judged against several
 * seed runs. Transcript builds the JSON lines, Files writes them to disk because ReadDialogue
 * takes a path, and the resulting dialogues go to CompareDialogues. SameEvent is tested directly
 * on pairs of texts, and broken input must raise TranscriptError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/orbiter/TranscriptCompare.h"

namespace zsim::orbiter {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A transcript of a short dialogue with its times given: sign-on, reply, list, touchdown, end.
std::string Transcript(double call, double reply, double landed, const char* replyText,
                       bool withEnd = true) {
    std::string s;
    s += R"({"t":0.0,"ev":"state","vessel":"GL-01","state":"Booting"})"
         "\n";
    s +=
        R"({"t":)" + std::to_string(call) +
        R"(,"ev":"tx","ch":228,"mhz":119.4,"from":"GL-01","to":"BB_TWR","kind":"request","text":"BB_TWR - This is GL-01 ","delivered":true})"
        "\n";
    s +=
        R"({"t":)" + std::to_string(reply) +
        R"(,"ev":"tx","ch":228,"mhz":119.4,"from":"BB_TWR","to":"GL-01","kind":"message","text":")" +
        replyText +
        R"(","delivered":true})"
        "\n";
    // The list follows its reply by 0.02 s, so a change of the reply argument moves both events
    // together and keeps their order.
    s +=
        R"({"t":)" + std::to_string(reply + 0.02) +
        R"(,"ev":"tx","ch":228,"mhz":119.4,"from":"BB_TWR","to":"GL-01","kind":"list","text":"","delivered":true,"codes":["ACLR","SO"]})"
        "\n";
    s += R"({"t":)" + std::to_string(reply + 1) +
         R"(,"ev":"annotation","vessel":"GL-01","text":"whatever"})"
         "\n";
    s += R"({"t":)" + std::to_string(landed) +
         R"(,"ev":"flight","vessel":"GL-01","status":"landed","base":"BB","pad":2})"
         "\n";
    // The end event comes 1 s after the touchdown; without it the reader must reject the
    // transcript.
    if (withEnd)
        s += R"({"t":)" + std::to_string(landed + 1) +
             R"(,"ev":"end","steps":10,"reason":"duration","wall":0.1})"
             "\n";
    return s;
}

// Owns a temporary directory for one test. The process id in its name keeps test processes that
// run at the same time apart, and the destructor removes the directory with everything in it, so
// no path from here outlives the object.
class Files {
public:
    Files() : dir_(fs::temp_directory_path() / ("zentrel-compare-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
    }
    ~Files() { fs::remove_all(dir_); }
    Dialogue Read(const std::string& text) {
        // The counter gives each transcript its own file, so several can be read within one test.
        const fs::path path = dir_ / ("t" + std::to_string(count_++) + ".jsonl");
        // The unnamed stream is closed at the end of this statement, which puts the text on disk
        // before ReadDialogue opens the file.
        std::ofstream(path) << text;
        return ReadDialogue(path.string());
    }

private:
    fs::path dir_;
    int count_ = 0;
};

TEST(TranscriptCompare, ReadsEachVesselsDialogueLeavingOutWhatNeedNotAgree) {
    Files files;
    const Dialogue d = files.Read(Transcript(9.1, 10.9, 300, "BB_TWR - Roger GL-01 "));
    ASSERT_EQ(d.count("GL-01"), 1u);
    EXPECT_EQ(d.count("BB_TWR"), 0u);  // a controller's view mixes every vessel's dialogue
    const std::vector<DialogueEvent>& events = d.at("GL-01");
    // Five remain: the radio state, the call, the reply, the list and the touchdown. The end event
    // is kept under its own key, "(end)".
    ASSERT_EQ(events.size(), 5u);  // the annotation is left out
    EXPECT_EQ(events[0].what, "radio Booting");
    EXPECT_EQ(events[1].what, "119.40 GL-01 > BB_TWR request: BB_TWR - This is GL-01 ");
    // The list's text is empty, which leaves two spaces between the colon and the codes.
    EXPECT_EQ(events[3].what, "119.40 BB_TWR > GL-01 list:  [ACLR SO]");
    EXPECT_EQ(events[4].what, "landed at BB pad 2");
    // The touchdown is at 300 and the helper puts the end 1 s later.
    EXPECT_DOUBLE_EQ(d.at("(end)").at(0).t, 301.0);
}

TEST(TranscriptCompare, AgreesWithTheSeedsOfTheSameDialogueWithinTheirSpreadAndTheMargin) {
    Files files;
    // The first two runs set the spread: the reply from 12 to 19 s, the touchdown from 300 to 310
    // s. If the third counted, its reply at 60 s would let the late case below pass.
    const std::vector<Dialogue> seeds = {
        files.Read(Transcript(9.1, 12.0, 300, "BB_TWR - Roger GL-01 ")),
        files.Read(Transcript(9.1, 19.0, 310, "BB_TWR - Roger GL-01 ")),
        // another dialogue: its times do not count
        files.Read(Transcript(9.1, 60.0, 900, "BB_TWR - Welcome back GL-01 ")),
    };
    struct Case {
        const char* name;
        std::string transcript;
        bool agrees;
        const char* report;
    };
    // With a margin of 3 s the reply may come as late as 22 s. At 21.5 s it is 2.5 s past the
    // spread and passes; at 25 s it is 6 s past and fails. In the last case the state and the call
    // match before the reply's text differs, hence 2 events.
    const Case cases[] = {
        {"InsideTheSpread", Transcript(9.3, 15.0, 305, "BB_TWR - Roger GL-01 "), true,
         "the dialogue of 2 of 3 zentrel-sim runs"},
        {"WithinTheMargin", Transcript(9.1, 21.5, 305, "BB_TWR - Roger GL-01 "), true,
         "at most 2.50 s outside their spread"},
        {"BeyondTheMargin", Transcript(9.1, 25.0, 305, "BB_TWR - Roger GL-01 "), false,
         "zentrel-sim has it from 12.00 s to 19.00 s (margin 3.00 s)"},
        {"AnotherText", Transcript(9.1, 15.0, 305, "BB_TWR - Say again GL-01 "), false,
         "the closest (seed run 1) agrees for 2 events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Verdict verdict = CompareDialogues(files.Read(c.transcript), seeds, 3.0);
        EXPECT_EQ(verdict.agrees, c.agrees) << verdict.report;
        EXPECT_THAT(verdict.report, HasSubstr(c.report));
    }
}

TEST(TranscriptCompare, HeadingsMayDifferByAFewDegreesAndNothingElse) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // 359 and 1 are 2 degrees apart across north, so the difference must wrap at 360. Five degrees
    // is already too much, and a pad number that differs by one gets no such tolerance.
    const Case cases[] = {
        {"GL-01 Please turn heading 269. ", "GL-01 Please turn heading 271. ", true},
        {"GL-01 Please turn heading 359. ", "GL-01 Please turn heading 1. ", true},
        {"GL-01 Please turn heading 90. ", "GL-01 Please turn heading 95. ", false},
        {"GL-01 Cleared for Landing Pad 2. ", "GL-01 Cleared for Landing Pad 3. ", false},
        {"GL-01 Please turn heading 90. ", "GL-02 Please turn heading 90. ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameEvent(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(TranscriptCompare, ARunThatDidNotEndIsNoTranscript) {
    Files files;
    EXPECT_THROW(files.Read(Transcript(9.1, 12.0, 300, "x", false)), TranscriptError);
    EXPECT_THROW(files.Read("not json\n"), TranscriptError);
    EXPECT_THROW(ReadDialogue("/nonexistent.jsonl"), TranscriptError);
}

}  // namespace
}  // namespace zsim::orbiter
