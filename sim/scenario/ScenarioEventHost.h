// A host that runs a scenario's timetable: which events are due before a step, and what each kind
// of event and each input of an automatic pilot asks of the host. Both hosts that run scenarios
// derive from it, zentrel-sim's run (sim/run/ScenarioRun.h) and the test driver inside the
// simulator (tests/orbiter/driver/PlanDriver.h), so an event means the same in both; each says
// how it does each thing with its own vessels (V).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/geometry/Geometry.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/scenario/Scenario.h"

namespace zsim {

template <class V>
class ScenarioEventHost {
public:
    virtual ~ScenarioEventHost() = default;

protected:
    // The timetable to run, ordered by time (Scenario::events); it must outlive the host's run.
    void StartTimetable(const std::vector<ScenarioEvent>& events) {
        events_ = &events;
        next_ = 0;
    }

    // Runs the events due before the step that starts at `time` and is `stepLength` long, in
    // timetable order. An event that falls inside the last step before `end` has no step that
    // starts at its time, so it runs before the last one rather than after the end. Stops early
    // once EventsStopped says so.
    void RunDueEvents(double time, double stepLength, double end) {
        constexpr double kEpsilon = 1e-9;
        const bool lastStep = time + stepLength >= end - kEpsilon;
        auto due = [&](double at) { return at <= time + kEpsilon || (lastStep && at < end); };
        while (!EventsStopped() && events_ && next_ < events_->size() && due((*events_)[next_].at))
            RunEvent((*events_)[next_++]);
    }

    // Whether a vessel yet to be created under an automatic pilot is still in the timetable: the
    // run is not over while its flight is ahead.
    bool AutoPilotStillToCome() const {
        for (std::size_t i = next_; events_ && i < events_->size(); ++i) {
            const ScenarioEvent& e = (*events_)[i];
            if (e.kind == EventKind::Create && e.created->pilot == PilotMode::Auto)
                return true;
        }
        return false;
    }

    // One event. An event for a vessel the host does not have (deleted, or not made) is passed
    // over; a snapshot without a vessel takes every vessel.
    void RunEvent(const ScenarioEvent& e) {
        if (e.kind == EventKind::Create) {
            EventCreate(*e.created);
            return;
        }
        if (e.kind == EventKind::Accelerate) {
            EventAccelerate(e.factor);
            return;
        }
        V* v = e.vessel.empty() ? nullptr : EventVessel(e.vessel);
        if (!v && e.kind != EventKind::Snapshot)
            return;
        switch (e.kind) {
            case EventKind::Open:
                EventOpen(*v, e.display, e.mode);
                break;
            case EventKind::Close:
                EventClose(*v, e.display);
                break;
            case EventKind::Key:
                EventKey(*v, e.display, e.key);
                break;
            case EventKind::Button:
                EventButton(*v, e.display, e.button);
                break;
            case EventKind::Focus:
                EventFocus(*v);
                break;
            case EventKind::Fly:
                if (FlightTargets* targets = EventTargets(*v)) {
                    if (e.heading)
                        targets->heading = Radians(*e.heading);
                    if (e.speed)
                        targets->speed = *e.speed;
                    if (e.alt)
                        targets->alt = *e.alt;
                    EventTargetsGiven(*v);
                }
                break;
            case EventKind::Place:
                EventPlace(*v, e);
                break;
            case EventKind::Pilot:
                EventPilot(*v, e.pilot);
                break;
            case EventKind::Snapshot:
                EventSnapshot(v);
                break;
            case EventKind::Delete:
                EventDelete(*v);
                break;
            case EventKind::Say:
                EventSay(*v, e.display, e.file);
                break;
            case EventKind::Create:
            case EventKind::Accelerate:
                break;  // above
        }
    }

    // What an automatic pilot's look asked for.
    void RunInput(V& v, const PilotInput& in) {
        switch (in.kind) {
            case PilotInput::Kind::Open:
                EventOpen(v, in.display, in.mode);
                break;
            case PilotInput::Kind::Key:
                EventKey(v, in.display, in.key);
                break;
            case PilotInput::Kind::Button:
                EventButton(v, in.display, in.button);
                break;
        }
    }

    // ---- what the host does, each named after the event that asks for it (a pilot's inputs ask
    // for three of them) --------------------------------------------------------------------
    // The vessel of that name, or null when the host has none.
    virtual V* EventVessel(const std::string& name) = 0;
    virtual bool EventsStopped() const { return false; }
    virtual void EventCreate(const ScenarioVessel& spec) = 0;
    virtual void EventAccelerate(double factor) = 0;
    virtual void EventOpen(V& v, int display, const std::string& mode) = 0;
    virtual void EventClose(V& v, int display) = 0;
    virtual void EventKey(V& v, int display, const std::string& key) = 0;
    virtual void EventButton(V& v, int display, int button) = 0;
    virtual void EventFocus(V& v) = 0;
    // The flight targets a fly event changes in place, or null when the vessel is not flown;
    // EventTargetsGiven follows the change (an automatic pilot cruises at them).
    virtual FlightTargets* EventTargets(V& v) = 0;
    virtual void EventTargetsGiven(V& v) = 0;
    virtual void EventPlace(V& v, const ScenarioEvent& e) = 0;
    virtual void EventPilot(V& v, PilotMode mode) = 0;
    // Null: every vessel.
    virtual void EventSnapshot(V* only) = 0;
    virtual void EventDelete(V& v) = 0;
    // A recording (the event's file, as given) spoken into the display's radio.
    virtual void EventSay(V& v, int display, const std::string& file) = 0;

private:
    const std::vector<ScenarioEvent>* events_ = nullptr;
    std::size_t next_ = 0;
};

}  // namespace zsim
