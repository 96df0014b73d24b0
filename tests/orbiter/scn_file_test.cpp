/*
 * Turns small TOML plans into scenario text with ParseScenario and ScnFileFor. One plan's output
 * is compared character for character; two others must end in a ScnError whose message names the
 * problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/scenario/Scenario.h"
#include "tests/orbiter/ScnFile.h"

namespace zsim::orbiter {
namespace {

using ::testing::HasSubstr;

TEST(ScnFile, PutsEveryVesselOfThePlanOnTheSurfaceWithTheFirstFocusInTheCockpit) {
    const Scenario plan = ParseScenario(R"(
[[vessel]]
name = "XR-9"
class = "ShuttlePB"
landed = { base = "Bravo", pad = 3 }
focus = false

[[vessel]]
name = "GL-01"
class = "DeltaGlider"
body = "Earth"
lat = 28.5
lng = -81.25
alt = 1500
heading = 90
speed = 150

[[event]]
at = 10
vessel = "GL-02"
do = "create"
class = "DeltaGlider"
landed = { base = "Alpha", pad = 1 }
)",
                                        "plan.toml");
    // XR-9 is first in the plan but has focus = false, so the focus and the camera go to GL-01.
    // GL-01 is written as landed, longitude before latitude, and its alt 1500 and speed 150 appear
    // nowhere. GL-02 comes only from an event at 10, so it is not among the ships.
    EXPECT_EQ(ScnFileFor(plan, "Zentrel plan plan.toml"),
              "BEGIN_DESC\nZentrel plan plan.toml\nEND_DESC\n\n"
              "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD 52006.7485132526\nEND_ENVIRONMENT\n\n"
              "BEGIN_FOCUS\n  Ship GL-01\nEND_FOCUS\n\n"
              "BEGIN_CAMERA\n  TARGET GL-01\n  MODE Cockpit\n  FOV 50.00\nEND_CAMERA\n\n"
              "BEGIN_SHIPS\n"
              "XR-9:ShuttlePB\n  STATUS Landed Earth\n  BASE Bravo:3\n  HEADING 0.00\nEND\n"
              "GL-01:DeltaGlider\n  STATUS Landed Earth\n  POS -81.250000 28.500000\n"
              "  HEADING 90.00\n  GEAR 1 1.0\nEND\n"
              "END_SHIPS\n");
}

TEST(ScnFile, RefusesWhatTheSimulatorCannotStart) {
    struct Case {
        const char* plan;
        const char* detail;
    };
    const Case cases[] = {
        {"[[vessel]]\nname = \"V\"\nlanded = { base = \"Alpha\", pad = 1 }\n",
         "plan.toml:1: vessel V: the simulator needs a class"},
        {"[[vessel]]\nname = \"V\"\nclass = \"ShuttlePB\"\nlanded = { base = \"Alpha\", pad = 1 }\n"
         "focus = false\n",
         "needs a vessel that can take the focus"},
    };
    for (const Case& c : cases) {
        try {
            ScnFileFor(ParseScenario(c.plan, "plan.toml"), "d");
            // Reached only when no exception came; FAIL also returns, so the remaining cases are
            // not tried after it.
            FAIL() << c.plan;
        } catch (const ScnError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.detail));
        }
    }
}

}  // namespace
}  // namespace zsim::orbiter
