/*
 * Checks the whole plan before writing anything, then writes the scenario text block by block:
 * description, date, focus, camera and one entry for each vessel. The checking pass also picks the
 * focus vessel, and the later blocks rely on it: they use the focus and each class name without
 * testing them again.
 */
#include "tests/orbiter/ScnFile.h"

#include <cstdio>
#include <sstream>

#include "sim/scenario/Scenario.h"

namespace zsim::orbiter {

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string ScnFileFor(const Scenario& plan, const std::string& description) {
    const ScenarioVessel* focus = nullptr;
    for (const ScenarioVessel& v : plan.vessels) {
        if (!v.className)
            throw ScnError(plan.file + ":" + std::to_string(v.line) + ": vessel " + v.name +
                           ": the simulator needs a class to make it (class = \"DeltaGlider\")");
        // The first match is kept, so the order of vessels in the plan decides the focus.
        if (!focus && v.focus)
            focus = &v;
    }
    if (!focus)
        throw ScnError(plan.file + ": the simulator needs a vessel that can take the focus");

    std::ostringstream out;
    out << "BEGIN_DESC\n" << description << "\nEND_DESC\n\n";
    // Ten decimals of a day are about 9 microseconds, so the start time survives the rounding.
    out << "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD " << Fixed(kSessionMjd, 10)
        << "\nEND_ENVIRONMENT\n\n";
    out << "BEGIN_FOCUS\n  Ship " << focus->name << "\nEND_FOCUS\n\n";
    out << "BEGIN_CAMERA\n  TARGET " << focus->name
        << "\n  MODE Cockpit\n  FOV 50.00\nEND_CAMERA\n\n";
    out << "BEGIN_SHIPS\n";
    for (const ScenarioVessel& v : plan.vessels) {
        out << v.name << ":" << *v.className << "\n  STATUS Landed " << v.body << "\n";
        // POS takes longitude before latitude, the reverse of the order usual elsewhere.
        if (v.landed)
            out << "  BASE " << v.landed->base << ":" << v.landed->pad << "\n";
        else
            out << "  POS " << Fixed(v.lng, 6) << " " << Fixed(v.lat, 6) << "\n";
        out << "  HEADING " << Fixed(v.heading, 2) << "\n";
        // The Delta-glider keeps its own state: on the ground it stands on its gear.
        if (*v.className == "DeltaGlider")
            out << "  GEAR 1 1.0\n";
        out << "END\n";
    }
    out << "END_SHIPS\n";
    return out.str();
}

}  // namespace zsim::orbiter
