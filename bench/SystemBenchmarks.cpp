// The whole system's step: both real modules in the stand-in host, a population cycling through
// the dialogue (bench/Population.h), and only the modules' opcPreStep + opcPostStep timed (manual
// time). Beside it, in the same run and over the same data, the floor; the counters give the
// ratio, the step-time distribution and the stand-in's own work per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Population.h"
#include "bench/Results.h"

namespace bench {

namespace {

struct Point {
    int vessels;
    int signedOn;
    int bases;
};

// Around the target point V = 1000, M = 10, B = 400: each of V, M and B swept with the others
// held, plus small corners.
const Point kSweep[] = {
    {1, 1, 10},       {10, 10, 10},   {100, 100, 100}, {1, 1, 400},
    {10, 10, 400},    {100, 10, 400}, {1000, 1, 400},  {1000, 10, 400},
    {1000, 100, 400}, {1000, 10, 10}, {1000, 10, 40},  {1000, 10, 100},
};

// Pilots open their displays one after the other over four minutes, about half a round of the
// pattern, so that in any stretch of time some vessels are signing on, some approaching, landing,
// on the ground or departing (30 s with --quick).
double OpenWindow() {
    return GetOptions().quick ? 30.0 : 240.0;
}

// How often every display rebuilds its lists, seconds.
constexpr double kShipListPeriod = 2.0;
constexpr double kBaseListPeriod = 5.0;
// The long run's windows.
constexpr std::size_t kWindows = 10;

// A point's population, its pilots opening their displays one after the other (or all at once),
// timed by CPU time as well.
PopulationConfig ConfigFor(const Point& point, bool aligned) {
    PopulationConfig config;
    config.vessels = point.vessels;
    config.signedOn = point.signedOn;
    config.bases = point.bases;
    config.openWindow = aligned ? 0.0 : OpenWindow();
    config.cpuTime = true;
    config.label = "bench";
    return config;
}

double Micros(std::int64_t ns) {
    return static_cast<double>(ns) / 1000.0;
}

PilotStats Minus(const PilotStats& a, const PilotStats& b) {
    PilotStats d;
    d.contacts = a.contacts - b.contacts;
    d.approaches = a.approaches - b.approaches;
    d.landings = a.landings - b.landings;
    d.departures = a.departures - b.departures;
    d.signOffs = a.signOffs - b.signOffs;
    d.rounds = a.rounds - b.rounds;
    d.retries = a.retries - b.retries;
    return d;
}

// Per-step CPU times of a second, identical run (the same seed gives the same steps), so that the
// distribution can be taken over the lesser of the two readings of each step: a step that was
// slow in one run only was slowed by the machine, not by its own work.
std::vector<std::int64_t> Rerun(const PopulationConfig& config, double warmup, std::size_t steps,
                                const PilotStats& expected) {
    Population population(config);
    population.Run(warmup);
    std::vector<std::int64_t> cpu;
    cpu.reserve(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        cpu.push_back(population.Step().modulesCpu);
    }
    const PilotStats got = population.Totals();
    if (got.contacts != expected.contacts || got.landings != expected.landings ||
        got.departures != expected.departures) {
        std::fprintf(stderr, "the second run went differently; its times are not used\n");
        return {};
    }
    return cpu;
}

// The floor with every display's lists added at their rates, from the means of one display's
// ship and base list passes; microseconds.
double WithLists(double floor, int signedOn, double dt, double ship, double base) {
    return floor +
           static_cast<double>(signedOn) * dt * (ship / kShipListPeriod + base / kBaseListPeriod);
}

double MeanMicros(const std::vector<std::int64_t>& v, std::size_t from, std::size_t to) {
    std::int64_t sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += v[i];
    }
    return to > from ? Micros(sum) / static_cast<double>(to - from) : 0.0;
}

void RunPoint(benchmark::State& state, Point point, double warmup, bool aligned,
              const std::string& name, bool rerun) {
    const PopulationConfig config = ConfigFor(point, aligned);
    Population population(config);
    population.Run(warmup);
    const PilotStats before = population.Totals();

    // Every figure of a step by this thread's CPU time, taken in the same step: the modules'
    // part, the floor, and one display's two lists (each display's in turn), so that the ratio
    // compares like with like, mean with mean, over the same stretch of the run.
    const auto steps = static_cast<std::size_t>(state.max_iterations);
    std::vector<std::int64_t> modules;
    std::vector<std::int64_t> cpu;
    std::vector<std::int64_t> floor;
    std::vector<std::int64_t> ship;
    std::vector<std::int64_t> base;
    for (std::vector<std::int64_t>* v : {&modules, &cpu, &floor, &ship, &base}) {
        v->reserve(steps);
    }
    std::int64_t displayNs = 0;
    std::int64_t hostNs = 0;
    const std::size_t pilots = population.Pilots().size();
    for (auto _ : state) {
        const StepTimes t = population.Step();
        state.SetIterationTime(static_cast<double>(t.modulesCpu) * 1e-9);
        modules.push_back(t.modules);
        cpu.push_back(t.modulesCpu);
        displayNs += t.display;
        hostNs += t.host;
        floor.push_back(population.Floor());
        const auto [s, b] = population.ListPasses(cpu.size() % std::max<std::size_t>(1, pilots));
        ship.push_back(s);
        base.push_back(b);
    }
    const std::size_t n = cpu.size();
    const double shipPass = MeanMicros(ship, 0, n);
    const double basePass = MeanMicros(base, 0, n);

    // The long run in windows, each with its own ratio: a step that grows more costly with the
    // run's length shows as a rising ratio.
    std::vector<WindowRatio> windows;
    if (rerun) {
        const std::size_t window = std::max<std::size_t>(1, n / kWindows);
        for (std::size_t from = 0; from + window <= n; from += window) {
            WindowRatio w;
            w.from = config.dt * static_cast<double>(from);
            w.to = config.dt * static_cast<double>(from + window);
            w.modules = MeanMicros(cpu, from, from + window);
            w.listsFloor = WithLists(MeanMicros(floor, from, from + window), point.signedOn,
                                     config.dt, MeanMicros(ship, from, from + window),
                                     MeanMicros(base, from, from + window));
            windows.push_back(w);
        }
    }
    const double cpuMean = MeanMicros(cpu, 0, n);

    if (rerun) {
        const std::vector<std::int64_t> again =
            Rerun(config, warmup, cpu.size(), population.Totals());
        for (std::size_t i = 0; i < cpu.size() && i < again.size(); ++i) {
            cpu[i] = std::min(cpu[i], again[i]);
        }
    }

    SweepResult r;
    r.name = name;
    r.rerun = rerun;
    r.vessels = point.vessels;
    r.signedOn = point.signedOn;
    r.bases = point.bases;
    r.aligned = aligned;
    r.steps = static_cast<long>(modules.size());
    if (!modules.empty()) {
        r.modulesMean = MeanMicros(modules, 0, n);
        r.modulesCpuMean = cpuMean;
        r.modulesWallMax = Micros(*std::max_element(modules.begin(), modules.end()));
        std::vector<std::int64_t> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        r.modulesMedian = Micros(sorted[sorted.size() / 2]);
        r.modulesP99 = Micros(sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)]);
        r.modulesMax = Micros(sorted.back());
        r.floorMean = MeanMicros(floor, 0, n);
        r.displayMean = Micros(displayNs) / static_cast<double>(n);
        r.hostMean = Micros(hostNs) / static_cast<double>(n);
    }
    r.shipListPass = shipPass;
    r.baseListPass = basePass;
    r.listsFloorMean = WithLists(r.floorMean, point.signedOn, config.dt, shipPass, basePass);
    r.windows = std::move(windows);
    r.records = static_cast<long>(population.RecordCount());
    r.during = Minus(population.Totals(), before);
    Results().push_back(r);

    state.counters["floor_us"] = r.floorMean;
    state.counters["ratio"] = r.floorMean > 0.0 ? r.modulesCpuMean / r.floorMean : 0.0;
    state.counters["lists_floor_us"] = r.listsFloorMean;
    state.counters["lists_ratio"] =
        r.listsFloorMean > 0.0 ? r.modulesCpuMean / r.listsFloorMean : 0.0;
    state.counters["median_us"] = r.modulesMedian;
    state.counters["p99_us"] = r.modulesP99;
    state.counters["max_us"] = r.modulesMax;
    state.counters["wall_max_us"] = r.modulesWallMax;
    state.counters["max/med"] = r.modulesMedian > 0.0 ? r.modulesMax / r.modulesMedian : 0.0;
    state.counters["display_us"] = r.displayMean;
    state.counters["host_us"] = r.hostMean;
    state.counters["records"] = static_cast<double>(r.records);
    state.counters["landings"] = static_cast<double>(r.during.landings);
    state.counters["departures"] = static_cast<double>(r.during.departures);
    state.SetLabel(population.ControllerCount() > 0
                       ? std::to_string(population.ControllerCount()) + " controllers"
                       : "");
}

std::string PointName(const char* prefix, const Point& p) {
    return std::string(prefix) + "/V:" + std::to_string(p.vessels) +
           "/M:" + std::to_string(p.signedOn) + "/B:" + std::to_string(p.bases);
}

}  // namespace

std::vector<GrowthRound>& Growth() {
    static std::vector<GrowthRound> rounds;
    return rounds;
}

namespace {

// CPU-time mean of the modules' step over `steps` steps after the warm-up, microseconds.
double CpuMean(Point point, double warmup, long steps) {
    Population population(ConfigFor(point, false));
    population.Run(warmup);
    std::int64_t sum = 0;
    for (long i = 0; i < steps; ++i) {
        sum += population.Step().modulesCpu;
    }
    return Micros(sum) / static_cast<double>(steps);
}

void RunGrowth(benchmark::State& state, double warmup, long steps, int rounds) {
    for (auto _ : state) {
        Growth().clear();
        double total = 0.0;
        for (int round = 0; round < rounds; ++round) {
            GrowthRound r;
            r.small = CpuMean({1000, 10, 400}, warmup, steps);
            r.large = CpuMean({1000, 100, 400}, warmup, steps);
            total += r.small + r.large;
            Growth().push_back(r);
        }
        state.SetIterationTime(total * 1e-6);
        std::vector<double> ratios;
        for (const GrowthRound& r : Growth()) {
            ratios.push_back(r.large / r.small);
        }
        std::sort(ratios.begin(), ratios.end());
        state.counters["median_growth"] = ratios[ratios.size() / 2];
    }
}

}  // namespace

std::vector<SweepResult>& Results() {
    static std::vector<SweepResult> results;
    return results;
}

Options& GetOptions() {
    static Options options;
    return options;
}

void RegisterSystemBenchmarks() {
    const bool quick = GetOptions().quick;
    // Warm-up: every pilot has opened its display and called its tower. A round of the pattern
    // takes about eight minutes; each sweep point then measures five minutes of traffic.
    const double warmup = OpenWindow() + 60.0;
    const long sweepSteps = quick ? 2000 : 15000;
    const long longSteps = quick ? 10000 : 100000;
    for (const Point& p : kSweep) {
        const std::string name = PointName("Step", p);
        benchmark::RegisterBenchmark(
            name.c_str(),
            [p, warmup, name](benchmark::State& s) { RunPoint(s, p, warmup, false, name, false); })
            ->UseManualTime()
            ->Iterations(sweepSteps)
            ->Unit(benchmark::kMicrosecond);
    }
    // The distribution over a long run at the target point: displays opened one after the other
    // (as people do), and all in the same step (every MFD controller's ship and base lists are
    // then rebuilt in the same steps).
    const Point target{1000, 10, 400};
    for (bool aligned : {false, true}) {
        const std::string name =
            PointName("LongRun", target) + (aligned ? "/aligned" : "/staggered");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [target, warmup, aligned, name](benchmark::State& s) {
                                         RunPoint(s, target, warmup, aligned, name, true);
                                     })
            ->UseManualTime()
            ->Iterations(longSteps)
            ->Unit(benchmark::kMicrosecond);
    }
    // M = 10 and M = 100 one right after the other, three times over.
    const long growthSteps = quick ? 1000 : 5000;
    benchmark::RegisterBenchmark(
        "Growth/M:10-100/V:1000/B:400",
        [warmup, growthSteps](benchmark::State& s) { RunGrowth(s, warmup, growthSteps, 3); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
