// zentrel_bench: the benchmarks (Google Benchmark), then a summary of the figures with their
// targets beside them, and the bundled demo timed headless.
//
//   zentrel_bench [--quick] [--no-demo] [Google Benchmark flags, e.g. --benchmark_filter=Step]
//
// --quick runs every system benchmark shorter (for trying the harness out; the figures of
// BENCHMARKS.md come from a full run). The demo is run with `zentrel-sim demo` five times, its
// output going to files; the best run counts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Results.h"

namespace bench {
// Runs the registered benchmarks and turns the figures they leave in bench::Results() and
// bench::Growth() into tables and verdicts. main first takes its own flags out of the argument
// list, because registration reads the quick option, then hands the rest to Google Benchmark.
// After the benchmarks have run, the demo may be timed as a child process, and the fastest
// successful run is kept. The printing functions only read the shared results, looking populations
// up with Find, so they must come after the benchmarks; a population that was not run simply drops
// its rows.
void ReleaseMicroBenchmarks();
}

namespace {

using bench::SweepResult;

// Looks a population up by its exact numbers. The loop does not stop at a match, so when a
// benchmark was recorded more than once the last record wins. Returns null when there is none. The
// pointer goes into the shared results vector and holds only until something is added to it.
const SweepResult* Find(int v, int m, int b, bool aligned = false, bool longRun = false) {
    const SweepResult* found = nullptr;
    for (const SweepResult& r : bench::Results()) {
        // A prefix test: rfind from position 0 can match at the start only. The staggered long run
        // has the same V, M, B and aligned value as the sweep's 1000/10/400 point, so the name is
        // what tells the two apart.
        const bool isLong = r.name.rfind("LongRun", 0) == 0;
        if (r.vessels == v && r.signedOn == m && r.bases == b && r.aligned == aligned &&
            isLong == longRun) {
            found = &r;
        }
    }
    return found;
}

// Takes the first "model name" line, since the file repeats it for every logical CPU. Where the
// file cannot be opened or has no such line, as on some architectures, the loop ends without a
// match and the result is "unknown".
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            // Skips the colon and the blank after it, so "model name : X1" gives "X1".
            return colon != std::string::npos ? line.substr(colon + 2) : line;
        }
    }
    return "unknown";
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

struct DemoRun {
    double wall = 0.0;       // seconds
    double simulated = 0.0;  // seconds
};

// "[00:27:14.6] end: ..." -> 1634.6
std::optional<double> EndTime(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::optional<double> end;
    while (std::getline(in, line)) {
        int h = 0;
        int m = 0;
        double s = 0.0;
        char rest[8] = {};
        // Four conversions must succeed, so lines without a full timestamp and a following word
        // are passed over. The width 7 leaves room in rest for the terminating zero. The word ends
        // at white space, so it has to be "end:" exactly.
        if (std::sscanf(line.c_str(), "[%d:%d:%lf] %7s", &h, &m, &s, rest) == 4 &&
            std::strcmp(rest, "end:") == 0) {
            // Keeps reading after a match, so the last end line in the log is the one that counts.
            end = h * 3600.0 + m * 60.0 + s;
        }
    }
    return end;
}

// Runs the simulator's demo once and pairs its wall time with the simulated time read from its
// log. Gives nothing when the directory cannot be made, the fork fails, the demo exits with an
// error or its log has no end line, so a failed run cannot become the best one.
std::optional<DemoRun> RunDemo(const std::string& sim, const std::string& out) {
    const std::string log = out + "/stdout.txt";
    std::string command = "mkdir -p '" + out + "'";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    // The clock starts after the directory is made and before the fork, so the wall time includes
    // process start-up but not the mkdir. A steady clock is not moved by adjustments to the system
    // time.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        // Truncating matters because the runs share one log path: an end line left from the
        // previous run would otherwise be read as this one's.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execl(sim.c_str(), sim.c_str(), "demo", "--out", out.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves without flushing the stdio buffers copied
        // from the parent, which would print their text twice; 127 makes the parent see a failed
        // run.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first; a demo
    // killed by a signal also counts as failed. The status printed below is the raw wait status,
    // in which Linux shows exit code 1 as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("  the demo failed (status %d); see %s\n", status, log.c_str());
        return std::nullopt;
    }
    const std::optional<double> simulated = EndTime(log);
    if (!simulated) {
        std::printf("  no end line in %s\n", log.c_str());
        return std::nullopt;
    }
    return DemoRun{wall, *simulated};
}

void PrintSweep() {
    std::printf(
        "\nFull step (modules' opcPreStep + opcPostStep) and floor, microseconds per step, by\n"
        "this thread's CPU time, all taken in the same steps (wall: the mean and the slowest step\n"
        "by the wall clock, preemption included; median and max over the lesser of two identical\n"
        "runs for the long runs); +lists: the floor with every display's ship and base list added\n"
        "at their rates\n");
    // The widths here and in the row format below must stay in step, column by column. "mean" is
    // the CPU-time mean of the first run even for the long runs, whose median and max come from
    // the lesser readings.
    std::printf("%-40s %8s %8s %8s %8s %8s %8s %8s %7s %8s %7s %8s %8s %7s %8s\n", "population",
                "mean", "median", "max", "max/med", "wall", "wallmax", "floor", "ratio", "+lists",
                "ratio", "display", "host", "records", "landings");
    for (const SweepResult& r : bench::Results()) {
        std::printf(
            "%-40s %8.2f %8.2f %8.1f %8.1f %8.2f %8.1f %8.3f %7.2f %8.3f %7.2f %8.2f %8.2f %7ld "
            "%8ld\n",
            r.name.c_str(), r.modulesCpuMean, r.modulesMedian, r.modulesMax,
            r.modulesMedian > 0 ? r.modulesMax / r.modulesMedian : 0.0, r.modulesMean,
            r.modulesWallMax, r.floorMean, r.floorMean > 0 ? r.modulesCpuMean / r.floorMean : 0.0,
            r.listsFloorMean, r.listsFloorMean > 0 ? r.modulesCpuMean / r.listsFloorMean : 0.0,
            r.displayMean, r.hostMean, r.records, r.during.landings);
    }
    for (const SweepResult& r : bench::Results()) {
        // Windows are filled for the long runs alone, so sweep points get no second table.
        if (r.windows.empty()) {
            continue;
        }
        std::printf("\n%s by windows of simulated time (CPU time, us per step):\n", r.name.c_str());
        std::printf("  %-16s %10s %10s %8s\n", "window", "full", "+lists", "ratio");
        for (const bench::WindowRatio& w : r.windows) {
            char window[32];
            std::snprintf(window, sizeof window, "%.0f-%.0f s", w.from, w.to);
            std::printf("  %-16s %10.2f %10.2f %8.2f\n", window, w.modules, w.listsFloor,
                        w.listsFloor > 0 ? w.modules / w.listsFloor : 0.0);
        }
    }
}

// The largest of a long run's window ratios.
double WorstWindow(const SweepResult& r) {
    double worst = 0.0;
    for (const bench::WindowRatio& w : r.windows) {
        // A window of 6 us over a floor with lists of 5 us gives 1.2. A window with no floor
        // counts as 0, and so does a run without windows.
        worst = std::max(worst, w.listsFloor > 0 ? w.modules / w.listsFloor : 0.0);
    }
    return worst;
}

// Prints the rows whose results exist and counts the judged figures over their limits; a
// population left out by a filter is not counted. Most limits stand twice, as the number compared
// and as the text in the target column, and the two must be changed together.
int PrintTargets(const std::optional<DemoRun>& demo) {
    int missed = 0;
    std::printf("\nTargets\n");
    std::printf("%-64s %12s %10s  %s\n", "figure", "value", "target", "");
    if (const SweepResult* t = Find(1000, 10, 400)) {
        // With a mean of 9 us, a floor of 4 us and a floor with lists of 8 us, this ratio is 2.25,
        // the lists alone are (8 - 4) / 4 = 1 floor, and the step over floor and lists is 1.125,
        // so both targets are met.
        const double ratio = t->modulesCpuMean / t->floorMean;
        std::printf("%-64s %12.2f %10s  %s\n", "full step / floor at V=1000 M=10 B=400, CPU time",
                    ratio, "<= 3", Verdict(ratio <= 3.0));
        missed += ratio <= 3.0 ? 0 : 1;
        std::printf("%-64s %12.2f\n", "  the displays' lists alone (plain loops) / floor",
                    (t->listsFloorMean - t->floorMean) / t->floorMean);
        const double lists = t->modulesCpuMean / t->listsFloorMean;
        std::printf("%-64s %12.2f %10s  %s\n", "full step / (floor + lists), short run", lists,
                    "<= 1.3", Verdict(lists <= 1.3));
        missed += lists <= 1.3 ? 0 : 1;
    }
    for (bool aligned : {false, true}) {
        if (const SweepResult* l = Find(1000, 10, 400, aligned, true)) {
            // Judged by the worst window, not the whole run, so that a cost rising late in the run
            // is not averaged away by the cheap early part.
            const double worst = WorstWindow(*l);
            char figure[96];
            std::snprintf(figure, sizeof figure,
                          "full step / (floor + lists), long run %s, worst window",
                          aligned ? "aligned" : "staggered");
            std::printf("%-64s %12.2f %10s  %s\n", figure, worst, "<= 1.3", Verdict(worst <= 1.3));
            missed += worst <= 1.3 ? 0 : 1;
            std::printf("%-64s %12.2f\n", "  over the whole run",
                        l->modulesCpuMean / l->listsFloorMean);
            const double limit = aligned ? 250.0 : 167.0;
            std::snprintf(figure, sizeof figure, "slowest step, long run %s, CPU time (us)",
                          aligned ? "aligned" : "staggered");
            std::printf("%-64s %12.1f %10s  %s\n", figure, l->modulesMax,
                        aligned ? "<= 250" : "<= 167", Verdict(l->modulesMax <= limit));
            missed += l->modulesMax <= limit ? 0 : 1;
        }
    }
    const SweepResult* v100 = Find(100, 10, 400);
    const SweepResult* v1000 = Find(1000, 10, 400);
    if (v100 != nullptr && v1000 != nullptr && v100->modulesCpuMean > 0 &&
        v100->listsFloorMean > 0) {
        // The displays' ship lists grow with V as the modules' do; the floor alone does not.
        const double modules = v1000->modulesCpuMean / v100->modulesCpuMean;
        // Growth is compared with growth: if the modules go from 2 to 6 us and the floor from 1 to
        // 3 us, both grow 3 x and the quotient is 1.0. The limit of 1.1 lets the modules grow a
        // tenth faster than what they are compared with.
        const double floor = v1000->floorMean / v100->floorMean;
        const double lists = v1000->listsFloorMean / v100->listsFloorMean;
        std::printf("%-64s %12.2f %10s  %s\n",
                    "growth V=100 -> 1000 (M=10 B=400): modules' / floor's", modules / floor,
                    "<= 1.1", Verdict(modules / floor <= 1.1));
        missed += modules / floor <= 1.1 ? 0 : 1;
        std::printf("%-64s %12.2f %10s  %s\n", "  modules' / (floor + lists)'", modules / lists,
                    "<= 1.1", Verdict(modules / lists <= 1.1));
        missed += modules / lists <= 1.1 ? 0 : 1;
        std::printf(
            "  the modules grow %.2f x, the floor %.2f x, the floor with the lists %.2f x\n",
            modules, floor, lists);
    }
    if (!bench::Growth().empty()) {
        // Rounds of the two populations one right after the other (CPU time); the median round.
        std::vector<double> ratios;
        std::string rounds;
        for (const bench::GrowthRound& r : bench::Growth()) {
            ratios.push_back(r.large / r.small);
            char text[64];
            std::snprintf(text, sizeof text, "%s%.1f / %.2f us", rounds.empty() ? "" : "; ",
                          r.large, r.small);
            rounds += text;
        }
        std::sort(ratios.begin(), ratios.end());
        // With three rounds the index is 1, the middle of the sorted ratios, so one disturbed
        // round cannot decide the figure. Ten times the displays at a strictly proportional cost
        // would give 10, which leaves a tenth of slack below 11.
        const double growth = ratios[ratios.size() / 2];
        std::printf("%-64s %12.2f %10s  %s\n", "step at M=100 / step at M=10 (V=1000 B=400)",
                    growth, "<= 11", Verdict(growth <= 11.0));
        missed += growth <= 11.0 ? 0 : 1;
        std::printf("  the median of rounds run back to back, CPU time: %s\n", rounds.c_str());
    }
    const SweepResult* m10 = Find(1000, 10, 400);
    const SweepResult* m100 = Find(1000, 100, 400);
    if (m10 != nullptr && m100 != nullptr) {
        // Shown without a verdict: the two sweep points do not run back to back as the growth
        // rounds do, so the machine's state may differ between them.
        std::printf("%-64s %12.2f\n", "  the same from the sweep (CPU time, minutes apart)",
                    m100->modulesCpuMean / m10->modulesCpuMean);
        std::printf("%-64s %12.2f\n", "  the floor over the sweep's populations",
                    m100->floorMean / m10->floorMean);
    }
    const SweepResult* b40 = Find(1000, 10, 40);
    const SweepResult* b400 = Find(1000, 10, 400);
    if (b40 != nullptr && b400 != nullptr) {
        // Ten times the bases, so the limit of 11 again allows a tenth more than proportional
        // growth.
        const double growth = b400->modulesCpuMean / b40->modulesCpuMean;
        std::printf("%-64s %12.2f %10s  %s\n",
                    "step at B=400 / step at B=40 (V=1000 M=10), CPU time", growth, "<= 11",
                    Verdict(growth <= 11.0));
        missed += growth <= 11.0 ? 0 : 1;
    }
    if (const SweepResult* s = Find(1000, 10, 400, false, true)) {
        // Slowest and median both come from the lesser reading of each step in the two runs, so a
        // delay that hit a step in one run only does not widen the spread. The wall-clock figure
        // further down is from the first run alone.
        const double spread = s->modulesMax / s->modulesMedian;
        char figure[96];
        std::snprintf(figure, sizeof figure, "slowest / median step, %ld steps, V=1000 M=10 B=400",
                      s->steps);
        std::printf("%-64s %12.1f %10s  %s\n", figure, spread, "<= 10", Verdict(spread <= 10.0));
        missed += spread <= 10.0 ? 0 : 1;
        std::printf("%-64s %9.1f us\n", "  median (CPU time, lesser of two identical runs)",
                    s->modulesMedian);
        std::printf("%-64s %9.1f us\n", "  99th percentile (the same)", s->modulesP99);
        std::printf("%-64s %9.1f us\n", "  slowest (the same)", s->modulesMax);
        std::printf("%-64s %9.1f us\n", "  slowest by the wall clock (preemption included)",
                    s->modulesWallMax);
        std::printf("%-64s %9.1f us = %.1f x median\n",
                    "  one display's ship and base list as plain loops",
                    s->shipListPass + s->baseListPass,
                    (s->shipListPass + s->baseListPass) / s->modulesMedian);
    }
    if (const SweepResult* a = Find(1000, 10, 400, true, true)) {
        std::printf("%-64s %12.1f %10s  %s\n",
                    "  the same with every display opened in one step (bursts)",
                    a->modulesMax / a->modulesMedian, "(shown)", "");
    }
    // Empty when the demo was turned off, not built in, or failed every time. As an example,
    // 1634.6 simulated seconds in 0.1 s of wall time give 16346, above the target.
    if (demo) {
        const double speed = demo->simulated / demo->wall;
        std::printf("%-64s %12.0f %10s  %s\n", "demo: simulated seconds per wall second", speed,
                    ">= 10000", Verdict(speed >= 10000.0));
        std::printf("%-64s %9.1f s sim in %.3f s wall\n", "", demo->simulated, demo->wall);
        missed += speed >= 10000.0 ? 0 : 1;
    }
    // A pointer to the program that measures this figure; nothing is judged or counted here.
    std::printf("%-64s %12s %10s  %s\n", "resident memory growth over the soak", "zentrel_soak",
                "<= 1 MiB", "");
    return missed;
}

}  // namespace

int main(int argc, char** argv) {
    bool demo = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            bench::GetOptions().quick = true;
        } else if (std::strcmp(argv[i], "--no-demo") == 0) {
            demo = false;
        } else {
            // Everything else goes on to Google Benchmark in its original order. The loop starts
            // at 0 so that the program name stays first, where Initialize expects it.
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    // Has to follow the flag loop: the step counts and the warm-up are fixed at registration from
    // the quick option. It also has to precede the run, which sees only registered benchmarks.
    bench::RegisterSystemBenchmarks();
    benchmark::Initialize(&count, args.data());
    // Initialize has removed the flags it knows and lowered the count, so what remains besides the
    // program name is a mistake. Stopping here keeps a mistyped filter flag from starting the full
    // run.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    // Read before the benchmarks start, so it shows how busy the machine was without them. -1.0
    // stands for a load that could not be read.
    double load[1] = {0.0};
    if (getloadavg(load, 1) != 1) {
        load[0] = -1.0;
    }
    std::printf("machine: %s, %ld CPUs online, load average %.1f; compiler %s; modules built %s\n",
                CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN), load[0], __VERSION__,
#ifdef NDEBUG
                "optimised (NDEBUG)"
#else
                "with assertions"
#endif
    );
    // Puts the machine line out before the long wait, even when the output goes to a file or a
    // pipe and is fully buffered.
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    bench::ReleaseMicroBenchmarks();
    benchmark::Shutdown();

    std::optional<DemoRun> best;
#ifdef ZENTREL_SIM_PATH
    if (demo) {
        std::printf("\nThe bundled demo, headless, output to files (best of 5):\n");
        for (int i = 0; i < 5; ++i) {
            std::optional<DemoRun> run = RunDemo(ZENTREL_SIM_PATH, ZENTREL_BENCH_DEMO_DIR);
            if (run) {
                std::printf("  run %d: %.1f s simulated in %.3f s wall\n", i + 1, run->simulated,
                            run->wall);
                // The least wall time wins, as other work on the machine can only slow a run; on a
                // tie the earlier run stays. The simulated time is kept with it, so the speed is
                // computed from a single run.
                if (!best || run->wall < best->wall) {
                    best = run;
                }
            }
        }
        std::printf("  output: %s\n", ZENTREL_BENCH_DEMO_DIR);
    }
#endif
    // When a filter selects none of the system benchmarks both lists are empty, and the tables,
    // including the demo's target row, are left out.
    if (!bench::Results().empty() || !bench::Growth().empty()) {
        PrintSweep();
        PrintTargets(best);
    }
    return 0;
}
