// A vessel deleted at every moment its dialogue changes. The simulator may delete a vessel in any
// step, and the modules hear of it only just before it goes; what they hold for it must go with
// it in whatever state it is, and the rest of the traffic must carry on.
//
// Each scenario is run once undisturbed; its transcript gives the moments of change for each
// vessel swept: every transmission to or from it (a list sent, a task's text, a pad assigned, a
// hand-over; the task that sent it ran two steps before the mediator distributed it) and its
// touchdowns and lift-offs. Then zentrel-sim runs the scenario again for each moment, with the
// vessel deleted one step before, in and one step after the step of the change, each run a
// process of its own. A run fails on a sanitizer report (the sanitizer build), a host contract
// breach, a transcript line about the vessel after its deletion, or, where the scenario names
// them, the other pilots not finishing their flights.
//
// The runs are shared out over a few tests, so that ctest spreads them over its jobs; each test
// makes the undisturbed runs again, which are a small part of its work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/sweep/SweepRuns.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim::test::sweep;

constexpr int kShares = 6;

struct Sweep {
    const char* scenario;              // in the bundled root's scenarios/
    std::vector<const char*> vessels;  // each deleted in turn
    // 0: the runs go on until their pilots are done, and every pilot left must finish. Otherwise
    // the undisturbed run stops here (only the moments before count) and each run this long
    // after its deletion.
    double window;
};

// The two pilots' whole dialogues at Alpha and Bravo; one vessel's departure from Bravo.
const Sweep kSweeps[] = {
    {"two-pilots", {"GL-01", "GL-02"}, 0.0},
    {"departure", {"SH-03"}, 120.0},
};

struct Deletion {
    std::string scenario;
    std::string vessel;
    long long step;  // the deletion happens before this step
    double stepLength;
    bool othersFinish;
    double window;
};

fs::path OutRoot() {
    return zsim::test::ProcessOutputs(ZENTREL_TEST_OUT, "deletion");
}

const auto* const kCleanup =
    ::testing::AddGlobalTestEnvironment(new zsim::test::RemoveWhenPassed(OutRoot()));

// Whether an event of the transcript is about `vessel`.
bool Names(const Json& e, const std::string& vessel) {
    for (const char* field : {"vessel", "from", "to"}) {
        if (e.contains(field) && e[field].is_string() && e[field] == vessel) {
            return true;
        }
    }
    return false;
}

// The deletions of one sweep, from its undisturbed run.
std::vector<Deletion> DeletionsOf(const Sweep& sweep) {
    const fs::path dir = zsim::test::FreshDir(OutRoot() / (std::string(sweep.scenario) + "-plain"));
    const fs::path transcript = dir / "t.jsonl";
    const zsim::test::ShellResult plain =
        RunSim(BundledScenario(sweep.scenario), transcript,
               sweep.window > 0.0 ? "--until " + std::to_string(sweep.window) : "");
    EXPECT_EQ(plain.status, 0) << sweep.scenario << "\n" << plain.out;
    const std::vector<Json> events = ReadTranscript(transcript);
    if (events.empty() || events.back()["ev"] != "end") {
        ADD_FAILURE() << "no complete transcript of " << sweep.scenario << "\n" << plain.out;
        return {};
    }
    const Json& end = events.back();
    const double stepLength = end["t"].get<double>() / end["steps"].get<double>();

    std::vector<Deletion> deletions;
    for (const char* vessel : sweep.vessels) {
        std::set<long long> steps;
        const auto around = [&](double t, int stepsBefore) {
            const long long step = std::llround(t / stepLength) - stepsBefore;
            for (long long s = step - 1; s <= step + 1; ++s) {
                if (s > 0) {
                    steps.insert(s);
                }
            }
        };
        for (const Json& e : events) {
            if (e["ev"] == "tx" && Names(e, vessel)) {
                around(e["t"].get<double>(), 2);
            } else if (e["ev"] == "flight" && e["vessel"] == vessel) {
                around(e["t"].get<double>(), 0);
            }
        }
        EXPECT_FALSE(steps.empty()) << vessel << " says nothing in " << sweep.scenario;
        for (long long step : steps) {
            deletions.push_back(
                {sweep.scenario, vessel, step, stepLength, sweep.window == 0.0, sweep.window});
        }
    }
    return deletions;
}

// What went wrong in the run with this deletion; empty when nothing did.
std::string RunWithDeletion(const Deletion& d) {
    char at[32];
    std::snprintf(at, sizeof at, "%.6f", static_cast<double>(d.step) * d.stepLength);
    const fs::path dir = zsim::test::FreshDir(
        OutRoot() / (d.scenario + "-" + d.vessel + "-" + std::to_string(d.step)));
    const fs::path scenario = dir / (d.scenario + ".toml");
    std::ofstream(scenario) << ReadText(BundledScenario(d.scenario)) << "\n[[event]]\nat = " << at
                            << "\nvessel = \"" << d.vessel << "\"\ndo = \"delete\"\n";
    const fs::path transcript = dir / "t.jsonl";
    const zsim::test::ShellResult run =
        RunSim(scenario, transcript,
               d.othersFinish ? "" : "--until " + std::to_string(std::atof(at) + d.window));

    std::ostringstream problem;
    const std::string where = d.scenario + ": " + d.vessel + " deleted at " + at + " s: ";
    if (const std::string report = ReportIn(run.out); !report.empty()) {
        problem << where << report << "\n";
        return problem.str();
    }
    if (run.status != 0) {
        problem << where << "status " << run.status << "\n" << run.out.substr(0, 3000) << "\n";
        return problem.str();
    }
    const std::vector<Json> events = ReadTranscript(transcript);
    bool deleted = false;
    for (const Json& e : events) {
        if (deleted && Names(e, d.vessel)) {
            problem << where << "recorded after its deletion: " << e.dump() << "\n";
            break;
        }
        deleted =
            deleted || (e["ev"] == "vessel" && e["vessel"] == d.vessel && e["change"] == "deleted");
    }
    if (!deleted) {
        problem << where << "no deletion in the transcript\n";
    }
    if (d.othersFinish &&
        (events.empty() || events.back()["reason"] != "every automatic pilot is done")) {
        problem << where << "the other pilots did not finish: "
                << (events.empty() ? std::string("no transcript") : events.back().dump()) << "\n";
    }
    return problem.str();
}

class VesselDeleted : public ::testing::TestWithParam<int> {};

TEST_P(VesselDeleted, AroundEveryChangeOfItsDialogueNothingBreaksAndTheOthersFinish) {
    std::vector<Deletion> all;
    for (const Sweep& sweep : kSweeps) {
        for (Deletion& d : DeletionsOf(sweep)) {
            all.push_back(std::move(d));
        }
    }
    int runs = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < all.size(); i += kShares) {
        const std::string problem = RunWithDeletion(all[i]);
        EXPECT_EQ(problem, "");
        ++runs;
    }
    std::printf("%d runs of %zu\n", runs, all.size());
}

INSTANTIATE_TEST_SUITE_P(Share, VesselDeleted, ::testing::Range(0, kShares));

}  // namespace
