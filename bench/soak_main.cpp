// zentrel_soak: a long run of a population cycling through the whole dialogue, with the resident
// memory of the process at the start (after the warm-up) and at the end.
//
//   zentrel_soak [--steps N] [--warmup-steps N] [--vessels V] [--signed-on M] [--bases B]
//                [--seed S] [--report-every N] [--planet-every R] [--trace]
//
// Defaults: 1,000,000 steps of 0.02 s after 50,000 steps of warm-up, 100 vessels all signed on,
// 20 bases, the planet called every fourth round. The run fails (exit status 1) when resident
// memory grew by more than 1 MiB or when the traffic stopped cycling.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/Population.h"

namespace {

long long Arg(int argc, char** argv, const char* name, long long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::atoll(argv[i + 1]);
        }
    }
    return fallback;
}

bool Flag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return true;
        }
    }
    return false;
}

double MiB(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void PrintStats(const bench::PilotStats& s) {
    std::printf(
        "  contacts %ld, approaches %ld, landings %ld, departures %ld, sign-offs %ld, "
        "rounds %ld, retries %ld\n",
        s.contacts, s.approaches, s.landings, s.departures, s.signOffs, s.rounds, s.retries);
}

}  // namespace

int main(int argc, char** argv) {
    const long long steps = Arg(argc, argv, "--steps", 1000000);
    const long long warmup = Arg(argc, argv, "--warmup-steps", 50000);
    const long long every = Arg(argc, argv, "--report-every", 100000);
    bench::PopulationConfig config;
    config.vessels = static_cast<int>(Arg(argc, argv, "--vessels", 100));
    config.signedOn = static_cast<int>(Arg(argc, argv, "--signed-on", config.vessels));
    config.bases = static_cast<int>(Arg(argc, argv, "--bases", 20));
    config.seed = static_cast<std::uint64_t>(Arg(argc, argv, "--seed", 1));
    config.label = "soak";
    config.trace = Flag(argc, argv, "--trace");
    config.planetEvery = static_cast<long>(Arg(argc, argv, "--planet-every", 4));

    std::printf("soak: V=%d M=%d B=%d, %lld warm-up steps + %lld steps of %.2f s\n", config.vessels,
                config.signedOn, config.bases, warmup, steps, config.dt);
    bench::Population population(config);
    for (long long i = 0; i < warmup; ++i) {
        population.Step();
    }
    const bench::PilotStats atStart = population.Totals();
    const std::int64_t start = bench::ResidentBytes();
    std::printf("after warm-up (t = %.0f s): resident %.2f MiB\n", population.Time(), MiB(start));
    PrintStats(atStart);
    std::fflush(stdout);

    std::int64_t moduleNs = 0;
    for (long long i = 1; i <= steps; ++i) {
        moduleNs += population.Step().modules;
        if (every > 0 && i % every == 0) {
            std::printf(
                "step %8lld (t = %7.0f s): resident %.2f MiB (%+.3f MiB), modules %.2f us/step;"
                " %s\n",
                i, population.Time(), MiB(bench::ResidentBytes()),
                MiB(bench::ResidentBytes() - start),
                static_cast<double>(moduleNs) / 1000.0 / static_cast<double>(i),
                population.PhaseSummary().c_str());
            std::fflush(stdout);
        }
    }
    const std::int64_t end = bench::ResidentBytes();
    const bench::PilotStats atEnd = population.Totals();
    const long rounds = atEnd.rounds - atStart.rounds;
    const long landings = atEnd.landings - atStart.landings;
    std::printf("end (t = %.0f s): resident %.2f MiB\n", population.Time(), MiB(end));
    PrintStats(atEnd);
    std::printf("\n%-44s %12s %12s\n", "figure", "value", "target");
    std::printf("%-44s %9.2f MiB %12s\n", "resident memory at start (after warm-up)", MiB(start),
                "");
    std::printf("%-44s %9.2f MiB %12s\n", "resident memory at end", MiB(end), "");
    const double growth = MiB(end - start);
    std::printf("%-44s %9.3f MiB %12s  %s\n", "growth over the soak", growth, "<= 1 MiB",
                growth <= 1.0 ? "met" : "NOT MET");
    std::printf("%-44s %12ld %12s  %s\n", "landings during the soak", landings, "> 0",
                landings > 0 ? "met" : "NOT MET");
    std::printf("%-44s %12ld\n", "rounds completed during the soak", rounds);
    std::printf("%-44s %12lld\n", "vessel records (floor)",
                static_cast<long long>(population.RecordCount()));
    return growth <= 1.0 && landings > 0 ? 0 : 1;
}
