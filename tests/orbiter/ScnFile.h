// The simulator's own scenario file (.scn) for a plan: the simulator starts a session from one,
// so each plan's vessels must be in it before the test driver runs the rest of the plan.
//
// Every vessel of the plan (not those its create events make) is written landed: a vessel on a
// pad stands on it (BASE name:pad), any other on the surface below its position (POS), with its
// heading. The driver lifts an airborne vessel to its altitude and speed in the session's first
// step, before the display module's first step. The focus is the plan's first vessel that can
// take it, with the cockpit camera on it.
#pragma once

#include <stdexcept>
#include <string>

namespace zsim {
struct Scenario;
}

namespace zsim::orbiter {

// A plan the simulator cannot start, with what is wrong.
class ScnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The day the sessions start on (Modified Julian Date): the simulator's own Brighton Beach
// scenario's, when the Sun stands over the base.
constexpr double kSessionMjd = 52006.7485132526;

// Throws ScnError for a vessel without a class (the simulator needs one to make it) or a plan
// without a vessel that can take the focus.
std::string ScnFileFor(const Scenario& plan, const std::string& description);

}  // namespace zsim::orbiter
