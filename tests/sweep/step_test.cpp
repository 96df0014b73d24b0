// The two pilots of the bundled scenario at every step length from the default to the longest a
// scenario allows (at time acceleration x100 the simulator's steps come close to it), each on
// five seeds: both finish their flights. At the long steps what takes a few steps at 0.02 s
// falls into one: a tower's last command list reaches the pilot in the very step in which it
// takes the COM change to ground that the list offered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/sweep/SweepRuns.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim::test::sweep;

fs::path OutRoot() {
    return zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "step");
}

const auto* const kCleanup =
    ::testing::AddGlobalTestEnvironment(new zsim::test::RemoveWhenPassed(OutRoot()));

class TwoPilots : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(TwoPilots, FinishTheirFlightsAtThisStepAndSeed) {
    const auto [step, seed] = GetParam();
    const fs::path dir = zsim::test::FreshDir(OutRoot() / (step + "-" + std::to_string(seed)));
    std::string text = ReadText(BundledScenario("two-pilots"));
    const std::string section = "[simulation]\n";
    const std::size_t at = text.find(section);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + section.size(), "step = " + step + "\n");
    const fs::path scenario = dir / "two-pilots.toml";
    std::ofstream(scenario) << text;

    const fs::path transcript = dir / "t.jsonl";
    const zsim::test::ShellResult run =
        RunSim(scenario, transcript, "--seed " + std::to_string(seed));
    EXPECT_EQ(ReportIn(run.out), "");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<Json> events = ReadTranscript(transcript);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["reason"], "every automatic pilot is done") << events.back().dump();
}

INSTANTIATE_TEST_SUITE_P(Steps, TwoPilots,
                         ::testing::Combine(::testing::Values<std::string>("0.02", "0.1", "0.25",
                                                                           "0.5", "1.0"),
                                            ::testing::Range(1, 6)),
                         [](const ::testing::TestParamInfo<TwoPilots::ParamType>& info) {
                             std::string name = std::string("Step") + std::get<0>(info.param) +
                                                "Seed" + std::to_string(std::get<1>(info.param));
                             for (char& c : name) {
                                 c = c == '.' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
