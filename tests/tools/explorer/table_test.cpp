// The rules that turn the explorer's cells into the pilot's table: which silences are right and
// why, and which cells are findings (unexplained silence, an answer heard twice, a crash, a leak,
// a situation that could not be set up).
#include "tools/explorer/Table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using explorer::Cell;
using explorer::Kind;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Returns a reference into explorer::kKinds. An unknown id throws, so a misspelt kind in a case
// stops the test instead of being judged as some other kind.
const Kind& KindNamed(const std::string& id) {
    for (const Kind& kind : explorer::kKinds) {
        if (id == kind.id) {
            return kind;
        }
    }
    throw std::invalid_argument(id);
}

// The baseline is a request that was offered, sent and delivered but has nothing in heard. The
// default altitude of 1000 m is well above the 5 m limit, so it gives an approach no excuse for
// silence; departure cases must pass their own altitude.
Cell Sent(const std::string& kind, const std::string& code, double altitude = 1000.0) {
    Cell cell;
    cell.kind = kind;
    cell.situation = "signedOn";
    cell.request = code;
    cell.sent = true;
    cell.delivered = true;
    cell.offered = true;
    cell.altitude = altitude;
    return cell;
}

// Starts from Sent, so offered stays true and the altitude stays 1000 m; a case for a request that
// was not offered has to clear offered itself.
Cell NotSent(const std::string& kind, const std::string& code, bool needsBase, bool withBase) {
    Cell cell = Sent(kind, code);
    cell.sent = false;
    cell.delivered = false;
    cell.needsBase = needsBase;
    cell.withBase = withBase;
    return cell;
}

struct SilenceCase {
    const char* name;
    Cell cell;
    const char* reason;  // a fragment of the reason; "" when nothing explains the silence
};

TEST(ExplorerTableTest, SilenceIsExplainedOnlyWhereTheSystemIsMeantToBeSilent) {
    // Sent but not delivered, which separates a request that nobody received from one that was
    // received and left unanswered.
    Cell undelivered = Sent("tower-ground", "CNTC");
    undelivered.delivered = false;
    Cell notOffered = NotSent("single-tower", "SO", false, true);
    notOffered.offered = false;
    // Several cases come in pairs that differ in one condition. ACLR is explained at 3 m and at
    // exactly 5 m but not at 6 m, so the limit itself counts as too low. RDIR is explained for a
    // tower but not for the planet. RDIS without a base is explained, and with one it is not.
    const std::vector<SilenceCase> cases = {
        {"approach at 3 m", Sent("tower", "ACLR", 3.0), "above 5 m"},
        {"approach at exactly 5 m", Sent("tower", "ACLR", 5.0), "above 5 m"},
        {"approach at 6 m", Sent("tower", "ACLR", 6.0), ""},
        {"departure at 100 m", Sent("tower", "DCLR", 100.0), "below 5 m"},
        {"departure on the ground", Sent("tower", "DCLR", 0.0), ""},
        {"direction asked of a tower", Sent("tower", "RDIR"), "serves no such request"},
        {"direction asked of the planet", Sent("planet", "RDIR"), ""},
        {"approach asked of ground", Sent("ground", "ACLR"), "serves no such request"},
        {"autopilot command", Sent("planet", "AP"), "autopilot"},
        {"contact answered by nobody", Sent("tower-ground", "CNTC"), ""},
        {"addressee off COM1's channel", undelivered, "does not listen"},
        {"no base selected", NotSent("planet", "RDIS", true, false), "needs a selected base"},
        {"base selected yet not sent", NotSent("planet", "RDIS", true, true), ""},
        {"frequency change to the same channel", NotSent("planet", "SCOM", false, true),
         "already on that channel"},
        {"variant, not offered yet not sent", notOffered, ""},
        {"variant, departure without a base", NotSent("single-planet", "DClB", true, false),
         "needs a selected base"},
        {"variant's planet controller", Sent("single-planet", "SO"), "answers nothing"},
        {"variant's tower, sign-off", Sent("single-tower", "SO"), ""},
    };
    for (const SilenceCase& c : cases) {
        const std::string reason = explorer::SilenceReason(KindNamed(c.cell.kind), c.cell);
        // Every string contains the empty string, so HasSubstr with an empty fragment would pass
        // for any reason. These cases need IsEmpty to prove that no explanation was given.
        if (std::string(c.reason).empty()) {
            EXPECT_THAT(reason, IsEmpty()) << c.name;
        } else {
            EXPECT_THAT(reason, HasSubstr(c.reason)) << c.name;
        }
    }
}

// The control cell of a situation (nothing sent) and one request cell beside it.
std::vector<Cell> Situation(const Cell& request, const std::vector<std::string>& background = {}) {
    // The control shows what is heard without any request, which lets the table tell an answer
    // from background talk. Its before and after lists are equal, so nothing changed while it ran.
    Cell control;
    control.kind = request.kind;
    control.situation = request.situation;
    control.heard = background;
    control.before = {"ACLR", "SO"};
    control.after = control.before;
    // The request is entered twice, with and without a selected base. Both copies overwrite the
    // withBase value the caller set; all else, such as heard, crashed and leaks, is the same in
    // both.
    Cell withBase = request;
    withBase.withBase = true;
    Cell withoutBase = request;
    withoutBase.withBase = false;
    return {control, withBase, withoutBase};
}

// Ends each finding with a newline, so a fragment without one cannot match across two neighbouring
// findings.
std::string Findings(const explorer::Table& table) {
    std::string all;
    for (const std::string& finding : table.findings) {
        all += finding + "\n";
    }
    return all;
}

// Each case goes through Situation and Render, then is checked twice: the page must show the
// fragment, and the findings must name the cell or, for a case that is no fault, leave it out.
TEST(ExplorerTableTest, FaultsBecomeFindingsAndTheTableShowsThem) {
    struct FaultCase {
        const char* name;
        Cell cell;
        std::vector<std::string> background;
        const char* finding;  // "" when the cell is no fault
        const char* shown;    // a fragment of the table
    };
    Cell twice = Sent("tower", "CNTC");
    twice.heard = {"Alpha_TWR - Welcome back GL-01 ", "Alpha_TWR - Welcome back GL-01 "};
    // Also two identical lines, yet expected to give no finding: repetition alone must not count
    // as an answer heard twice.
    Cell instructions = Sent("tower", "ACLR");
    instructions.heard = {"GL-01 Please turn heading 90. ", "GL-01 Please turn heading 90. "};
    // The same line is passed as background, so the control hears it too. The cell must then count
    // as silent although its heard list is not empty.
    Cell background = Sent("tower", "CNTC");
    background.heard = {"GL-01 Please initiate touchdown procedures "};
    Cell crashed = Sent("tower", "SO");
    crashed.crashed = true;
    crashed.crash = "killed by signal 11";
    // The cell is given an answer so that it is not silent as well, which leaves the leak as its
    // only fault.
    Cell leaked = Sent("tower", "SO");
    leaked.heard = {"Alpha_TWR - GL-01 Roger. Signing Off. "};
    leaked.leaks = 2;
    const std::vector<FaultCase> cases = {
        {"an answer heard twice", twice, {}, "answered twice", "**TWICE**"},
        {"a procedure's repeated instruction", instructions, {}, "", "Please turn heading 90."},
        {"only what is heard anyway",
         background,
         {"GL-01 Please initiate touchdown procedures "},
         "silent",
         "**UNEXPLAINED SILENCE**"},
        {"a crash", crashed, {}, "crashed: killed by signal 11", "**CRASH**"},
        {"a leak", leaked, {}, "leaked", "**LEAK**"},
    };
    for (const FaultCase& c : cases) {
        const explorer::Table table = explorer::Render(Situation(c.cell, c.background));
        EXPECT_THAT(table.markdown, HasSubstr(c.shown)) << c.name;
        // Rows of a table this small that were not run are findings too; only the cell's own
        // count here.
        const std::string own = "tower / signedOn / " + c.cell.request;
        // The prefix is fixed to tower and signedOn, so each case must use a cell that Sent built
        // for kind "tower". For the first case the search is for "tower / signedOn / CNTC:
        // answered twice". A case without a fault must not have its prefix in the findings at all.
        if (std::string(c.finding).empty()) {
            EXPECT_THAT(Findings(table), ::testing::Not(HasSubstr(own))) << c.name;
        } else {
            EXPECT_THAT(Findings(table), HasSubstr(own + ": " + c.finding)) << c.name;
        }
    }
}

// Both cells have reached set to false, but only the first has a note that begins with SETUP
// FAILED, and only that one may become a finding. The other's note must still appear in the page
// as the explanation.
TEST(ExplorerTableTest, ASituationThatCouldNotBeSetUpIsAFindingAndOneThatCannotBeIsNot) {
    Cell failed;
    failed.kind = "tower";
    failed.situation = "holding";
    failed.reached = false;
    failed.note = "SETUP FAILED: no hold was ordered";
    Cell impossible;
    impossible.kind = "planet";
    impossible.situation = "beyond";
    impossible.reached = false;
    impossible.note = "a planet controller is always in range";
    const explorer::Table table = explorer::Render({failed, impossible});
    using ::testing::Contains;
    using ::testing::StartsWith;
    // A finding about a whole situation names kind and situation and then the note, with no
    // request code between them, unlike the findings for single requests above.
    EXPECT_THAT(table.findings, Contains(StartsWith("tower / holding: SETUP FAILED")));
    EXPECT_THAT(table.findings, ::testing::Not(Contains(StartsWith("planet / beyond"))));
    EXPECT_THAT(table.markdown, HasSubstr("— a planet controller is always in range"));
}

}  // namespace
