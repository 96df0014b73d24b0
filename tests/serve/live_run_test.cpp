// The run as `serve` keeps it: alive for people still flying when every automatic pilot is done,
// over at the scenario's duration.
#include <gtest/gtest.h>

#include "sim/run/ScenarioRun.h"
#include "sim/scenario/Scenario.h"

namespace zsim {
namespace {

// GL-01 stands on Alpha pad 1 under an automatic pilot with nowhere to go: done within seconds.
constexpr const char* kDoneAtOnce =
    "[simulation]\nduration = 120\n\n[[vessel]]\nname = \"GL-01\"\n"
    "landed = { base = \"Alpha\", pad = 1 }\npilot = \"auto\"\n";

TEST(ServeLiveRun, TheRunOutlivesItsAutomaticPilotsUntilItsDuration) {
    for (const bool pilotsEndRun : {true, false}) {
        RunOptions options;
        options.root = options.buildRoot = ZENTREL_ROOT_DIR;
        options.pilotsEndRun = pilotsEndRun;
        ScenarioRun run(ParseScenario(kDoneAtOnce, "done.toml"), options);
        ASSERT_TRUE(run.Start());
        while (run.Advance()) {
        }
        EXPECT_EQ(run.EndReason(), pilotsEndRun ? "every automatic pilot is done" : "duration");
        EXPECT_NEAR(run.Time(), pilotsEndRun ? 14.0 : 120.0, pilotsEndRun ? 10.0 : 0.1);
        run.Finish();
    }
}

}  // namespace
}  // namespace zsim
