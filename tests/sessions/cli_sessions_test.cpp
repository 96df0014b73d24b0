// `zentrel-sim run A.toml B.toml`: several scenarios in one process with the display module loaded
// once, as a simulator runs the scenarios a pilot starts one after another. Each scenario's
// transcript must be the one it writes when it runs alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using Result = zsim::test::ShellResult;
using zsim::test::Shell;

std::string SimRun(const std::string& arguments) {
    return std::string("'") + ZENTREL_SIM + "' run " + arguments + " -q";
}

std::string Scenario(const char* name) {
    return std::string("'") + ZENTREL_ROOT_DIR + "/scenarios/" + name + ".toml'";
}

// The events of a transcript; the end record's wall time is the one field that differs between
// runs, so it goes.
std::vector<Json> Events(const fs::path& path) {
    std::vector<Json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Json event = Json::parse(line);
        event.erase("wall");
        events.push_back(std::move(event));
    }
    return events;
}

class CliSessionsTest : public testing::Test {
protected:
    CliSessionsTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CliSessionsTest() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
        }
    }

    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }

    const fs::path dir = fs::path(ZENTREL_TEST_OUT) / ("cli-sessions-" + std::to_string(getpid()));
};

TEST_F(CliSessionsTest, EveryScenarioOfOneProcessWritesTheTranscriptItWritesAlone) {
    for (const char* name : {"landing", "departure"}) {
        const Result alone =
            Shell(SimRun(Scenario(name) + " --transcript " + Path(std::string(name) + ".jsonl")));
        ASSERT_EQ(alone.status, 0) << alone.out;
    }
    const Result together =
        Shell(SimRun(Scenario("landing") + " " + Scenario("departure") + " " + Scenario("landing") +
                     " --transcript " + Path("out.jsonl") + " --screens " + Path("screens")));
    ASSERT_EQ(together.status, 0) << together.out;

    const std::vector<Json> landing = Events(dir / "landing.jsonl");
    const std::vector<Json> departure = Events(dir / "departure.jsonl");
    ASSERT_GT(landing.size(), 20u);
    ASSERT_GT(departure.size(), 20u);
    EXPECT_EQ(Events(dir / "out.landing.jsonl"), landing);
    EXPECT_EQ(Events(dir / "out.departure.jsonl"), departure);
    // The same scenario again, after another one: a name of its own and the same transcript.
    EXPECT_EQ(Events(dir / "out.landing-2.jsonl"), landing);
    EXPECT_FALSE(fs::exists(dir / "out.jsonl"));
    for (const char* name : {"landing", "departure", "landing-2"}) {
        EXPECT_FALSE(fs::is_empty(dir / "screens" / name)) << name;
    }
}

// Every file is read before the first scenario runs.
TEST_F(CliSessionsTest, ABadScenarioAmongSeveralStopsTheProgramBeforeAnythingRuns) {
    const Result r = Shell(SimRun(Scenario("landing") + " " + Path("missing.toml") +
                                  " --transcript " + Path("out.jsonl")));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_FALSE(fs::exists(dir / "out.landing.jsonl"));
}

}  // namespace
