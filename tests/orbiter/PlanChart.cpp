/*
 * Builds the chart of the bases and the per-body list of pad positions in one pass over the plan,
 * so both hold the same computed pad points. Angles go from the plan's degrees to radians before
 * the pads are offset from their base.
 */
#include "tests/orbiter/PlanChart.h"

#include "sim/geometry/Geometry.h"
#include "sim/scenario/Scenario.h"

namespace zsim::orbiter {

namespace {

// Within this distance of a pad's centre a vessel stands on it (as in zentrel-sim).
constexpr double kPadRadius = 20.0;

}  // namespace

PlanChart ChartOf(const Scenario& plan) {
    PlanChart built;
    for (std::size_t i = 0; i < plan.bases.size(); ++i) {
        const ScenarioBase& b = plan.bases[i];
        const double radius = plan.FindBody(b.body)->radius;
        const SurfacePoint where{Radians(b.lat), Radians(b.lng)};
        ChartBase base{b.name, b.body, where, {}};
        for (std::size_t p = 0; p < b.pads.size(); ++p) {
            const SurfacePoint pad = Offset(where, b.pads[p].north, b.pads[p].east, radius);
            base.pads.push_back({pad, b.pads[p].ils});
            // Both indices count in plan order, which is also the order of the chart's bases and
            // pads.
            built.padsByBody[b.body].push_back(
                {static_cast<int>(i), static_cast<int>(p), pad, kPadRadius});
        }
        built.chart.bases.push_back(std::move(base));
    }
    return built;
}

}  // namespace zsim::orbiter
