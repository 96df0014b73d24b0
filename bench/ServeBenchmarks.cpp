// The cockpit page of `zentrel-sim serve` with 100 vessels: the state it publishes ten times a
// second is built on the simulation thread, between steps, so it must cost a small part of the
// 100 ms between two. The run is the real one (both modules, 100 automatic pilots) a minute in,
// with the focus vessel's displays open.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "sim/run/ScenarioRun.h"
#include "sim/scenario/Scenario.h"
#include "sim/serve/PageState.h"

namespace {

std::string HundredVessels() {
    std::ostringstream toml;
    toml << "[simulation]\nduration = 3600\n";
    for (int i = 0; i < 100; ++i) {
        const double a = 2 * M_PI * i / 100;
        toml << "[[vessel]]\nname = \"GL-" << 100 + i << "\"\nclass = \"DeltaGlider\"\n"
             << "body = \"Earth\"\nlat = " << 28.5 + 0.3 * std::sin(a)
             << "\nlng = " << -80.6 + 0.35 * std::cos(a)
             << "\nalt = 2000\nheading = " << std::fmod(a * 180 / M_PI + 180, 360)
             << "\nspeed = 150\npilot = \"auto\"\n";
    }
    return toml.str();
}

void BM_PageStateOfHundredVessels(benchmark::State& state) {
    zsim::RunOptions options;
    options.root = options.buildRoot = ZENTREL_ROOT_DIR;
    zsim::ScenarioRun run(zsim::ParseScenario(HundredVessels(), "hundred.toml"), options);
    if (!run.Start()) {
        state.SkipWithError("the run did not start");
        return;
    }
    while (run.Time() < 60 && run.Advance()) {
    }
    zsim::PageState page(run);
    std::vector<std::string> names;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = page.State(false, 1.0, names);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["vessels"] = static_cast<double>(names.size());
    run.Finish();
}
BENCHMARK(BM_PageStateOfHundredVessels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
