// What the system benchmarks found, kept for the summary that zentrel_bench prints at the end
// with the targets beside the figures.
#pragma once

#include <string>
#include <vector>

#include "bench/Population.h"

namespace bench {

// One stretch of a long run: the modules' CPU-time mean and the floor with the lists over it.
struct WindowRatio {
    double from = 0.0;  // simulated seconds after the warm-up
    double to = 0.0;
    double modules = 0.0;  // us per step
    double listsFloor = 0.0;
};

struct SweepResult {
    std::string name;
    int vessels = 0;
    int signedOn = 0;
    int bases = 0;
    bool aligned = false;  // every display opened in the same step
    bool rerun = false;    // median and max over the lesser CPU time of each step in two runs
    long steps = 0;
    // microseconds per step, by the thread's CPU time (preemption on a busy machine is not the
    // system's work) unless said otherwise; the floor and the lists are taken in the same steps
    // and the same way, so every ratio divides a CPU-time mean by a CPU-time mean
    double modulesMean = 0.0;  // by the wall clock, shown beside
    double modulesCpuMean = 0.0;
    double modulesMedian = 0.0;
    double modulesP99 = 0.0;
    double modulesMax = 0.0;
    double modulesWallMax = 0.0;
    double floorMean = 0.0;
    double displayMean = 0.0;
    double hostMean = 0.0;
    // One display's ship list and base list as plain loops (the mean of one pass per step,
    // each display's in turn), and the floor with every display's lists added at their rates.
    double shipListPass = 0.0;
    double baseListPass = 0.0;
    double listsFloorMean = 0.0;
    long records = 0;
    PilotStats during;                 // what the pilots did while measured
    std::vector<WindowRatio> windows;  // the long run's, in order (the first run's CPU times)
};

struct Options {
    bool quick = false;  // shorter runs, for trying the harness out
};

std::vector<SweepResult>& Results();

// The growth from M = 10 to M = 100 signed-on displays (V = 1000, B = 400), measured in rounds
// that run the two populations one right after the other, so that both see the machine in the
// same state; the CPU-time mean of each over the same stretch of simulated time.
struct GrowthRound {
    double small = 0.0;  // us per step at M = 10
    double large = 0.0;  // at M = 100
};
std::vector<GrowthRound>& Growth();
Options& GetOptions();
// Registers the sweep and the long run with Google Benchmark.
void RegisterSystemBenchmarks();

}  // namespace bench
