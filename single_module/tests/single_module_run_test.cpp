// zentrel-sim running a scenario on the single-module build's own root, as a user runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

using ::testing::HasSubstr;

using Result = zsim::test::ShellResult;
using zsim::test::Shell;

// Each expected line is searched for from the place where the one before it was found, so the six
// must appear in this order, though other output may stand between them.
TEST(SingleModuleRun, TheBundledDialogueScenarioRunsOnTheSingleModuleRoot) {
    const Result r = Shell(std::string("'") + ZENTREL_SIM + "' run --variant single '" +
                           ZENTREL_SOURCE_DIR + "/single_module/scenarios/dialogue.toml'");
    ASSERT_EQ(r.status, 0) << r.out;
    const char* const said[] = {
        "GL-01 > Alpha_TWR  Alpha_TWR. This is GL-01.",
        "Alpha_TWR > GL-01  GL-01 This is Alpha_TWR. Roger.",
        "GL-01 > Alpha_TWR  Request Departure clearance to Alpha.",
        "Alpha_TWR > GL-01  Departure Clearance to Alpha granted.",
        "GL-01 > Alpha_TWR  GL-01, Signing Off.",
        "Alpha_TWR > GL-01  Alpha_TWR Roger. Signed Off GL-01.",
    };
    std::size_t from = 0;
    for (const char* line : said) {
        const std::size_t at = r.out.find(line, from);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
        // Keeps the start of the match, not its end. The next search may begin on the same line
        // because the entries are all different texts, so one line of output cannot serve for two.
        from = at;
    }
}

TEST(SingleModuleRun, AutomaticPilotsAreRefusedBeforeAnythingRuns) {
    const Result r = Shell(std::string("'") + ZENTREL_SIM + "' run --variant single '" +
                           ZENTREL_SOURCE_DIR + "/scenarios/demo.toml'");
    // The status must be exactly 2, so a run that fails with another code does not pass for a
    // refusal; the absent "Booting" shows it came before start-up.
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("demo.toml:"));
    EXPECT_THAT(r.out, HasSubstr("flies the two-module dialogue only"));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Booting")));
}

}  // namespace
