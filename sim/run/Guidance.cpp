/*
 * Turns what a pilot hears and sees into one line of guidance. Hear() and Read() each keep a base
 * and a pad of their own, pads counted from 0, and Line() tries them against the run's chart in
 * the order assigned, selected, nearest. A base that the chart lacks or that lies on another body
 * is passed over, so the next choice gets its turn. NavLine() uses none of this state and reports
 * the receivers as they are tuned at the call.
 */
#include "sim/run/Guidance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "sim/geometry/Geometry.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/NavTransmitter.h"
#include "sim/host/Vessel.h"
#include "sim/pilot/HeardText.h"
#include "sim/run/ScenarioRun.h"
#include "sim/run/ScreenCapture.h"

namespace zsim {

namespace {

// Strips one suffix: "Alpha_TWR" gives "Alpha". A name without a suffix, or made of nothing else,
// comes back whole.
std::string BaseOfStation(const std::string& station) {
    for (const char* suffix : {"_TWR", "_GND", "_PLN"}) {
        const std::string end = suffix;
        if (station.size() > end.size() &&
            station.compare(station.size() - end.size(), end.size(), end) == 0)
            return station.substr(0, station.size() - end.size());
    }
    return station;
}

// The unit is chosen before rounding: 1234 gives "1.23 km", and 999.96 still counts as metres and
// gives "1000.0 m".
std::string DistanceText(double metres) {
    char text[32];
    if (metres < 1000.0)
        std::snprintf(text, sizeof text, "%.1f m", metres);
    else
        std::snprintf(text, sizeof text, "%.2f km", metres / 1000.0);
    return text;
}

}  // namespace

void Guidance::Hear(const std::string& station, const std::string& text) {
    const HeardText heard = ParseHeard(text);
    // A clearance without a number leaves the earlier assignment standing. Pad numbers are spoken
    // from 1, so "Pad 3" is kept as 2.
    if ((heard.kind == Heard::ClearedApproachPad || heard.kind == Heard::ClearedLanding) &&
        heard.hasNumber) {
        assignedBase_ = BaseOfStation(station);
        assignedPad_ = static_cast<int>(heard.number) - 1;
    } else if (heard.kind == Heard::Touchdown) {
        // Clearing the pad is enough to end the assignment, because Line() looks at assignedBase_
        // only while assignedPad_ is 0 or more.
        assignedPad_ = -1;
    }
}

void Guidance::Read(const zsim::Display& display) {
    if (!display.IsOpen())
        return;
    ScreenImage s = CaptureDisplay(display);
    if (s.mode != "Traffic Control" || s.PageTitle() != "Main")
        return;
    for (int row = 1; row < s.rows; ++row) {
        const std::string text = s.RowText(row);
        auto after = [&](const char* label) {
            const size_t at = text.find(label);
            return at == std::string::npos
                       ? std::string("?")
                       : s.Field(row, static_cast<int>(at + std::strlen(label)), s.columns);
        };
        if (text.find("Selected Base:") != std::string::npos) {
            const std::string base = after("Selected Base:");
            selectedBase_ = base == "None" ? std::string() : base;
        } else if (text.find("Selected Pad:") != std::string::npos) {
            const std::string pad = after("Selected Pad:");
            // A shown "2" becomes 1. Text that does not begin with a number makes atoi return 0
            // and so gives -1, the same as no pad.
            selectedPad_ = pad == "None" ? -1 : std::atoi(pad.c_str()) - 1;
        }
    }
}

std::string Guidance::Line(const ScenarioRun& run, const zsim::Vessel& vessel) const {
    const zsim::VesselState& st = vessel.State();
    const SurfacePoint here{st.lat, st.lng};
    const double radius = st.body ? st.body->Radius() : 0.0;  // no body, no distances
    const Chart& chart = run.Built().chart;
    std::string name, why;
    std::optional<SurfacePoint> target;
    // The first call that finds a usable base fixes the target, and later calls return at once
    // because it is set; the order of the calls is therefore the order of preference. A pad index
    // outside the base's pads, such as -1, guides to the base's own position.
    auto pick = [&](const std::string& baseName, int pad, const char* reason) {
        const ChartBase* base = chart.Find(baseName);
        if (target || !base || (st.body && base->body != st.body->Name()))
            return;
        if (pad >= 0 && pad < static_cast<int>(base->pads.size())) {
            target = base->pads[static_cast<size_t>(pad)].pos;
            name = base->name + " pad " + std::to_string(pad + 1);
        } else {
            target = base->pos;
            name = base->name;
        }
        why = reason;
    };
    if (assignedPad_ >= 0)
        pick(assignedBase_, assignedPad_, "assigned");
    if (!selectedBase_.empty())
        pick(selectedBase_, selectedPad_, "selected");
    // Negative stands for no base measured yet. The strict comparison below keeps the base that
    // comes first in the chart when two are equally far.
    double nearest = -1.0;
    std::string nearestName;
    for (const ChartBase& base : chart.bases) {
        if (st.body && base.body != st.body->Name())
            continue;
        const double d = SurfaceDistance(here, base.pos, radius);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            nearestName = base.name;
        }
    }
    if (!nearestName.empty())
        pick(nearestName, -1, "nearest");
    char line[160];
    if (!target) {
        std::snprintf(line, sizeof line, "no base on this body  vs %+.1f m/s", st.verticalSpeed);
        return line;
    }
    std::snprintf(line, sizeof line, "to %s (%s)  brg %03.0f  dist %s  vs %+.1f m/s", name.c_str(),
                  why.c_str(), Degrees(Bearing(here, *target)),
                  DistanceText(SurfaceDistance(here, *target, radius)).c_str(), st.verticalSpeed);
    return line;
}

std::string NavLine(ScenarioRun& run, const zsim::Vessel& vessel) {
    std::string line;
    for (int r = 0; r < vessel.NavReceiverCount(); ++r) {
        char text[96];
        const zsim::NavTransmitter* source = run.World().NavSource(vessel, r);
        std::snprintf(text, sizeof text, "NAV%d %.2f %s", r + 1,
                      MHzFromChannel(vessel.NavChannel(r)),
                      source ? (source->Describe() + " in range").c_str() : "no signal");
        line += (line.empty() ? "" : "  ") + std::string(text);
    }
    return line.empty() ? "no NAV receivers" : line;
}

}  // namespace zsim
