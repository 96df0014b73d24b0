// A plan run inside the simulator (docs/simulator.md): the plan's timetable, the automatic pilots,
// the vessels moved along the flight model, and the transcript, in the order zentrel-sim keeps.
//
// The simulator calls, for each step: PreStep (the vessels move), its own integration, the
// display module's post-step (the dialogue), then PostStep: touchdowns and lift-offs are read off
// the simulator, the events due before the next step run (deletions among them, so the simulator
// removes a vessel before that step starts) and the pilots look. The plan's events at time 0 and
// the first look run in the first PreStep, the session having no step before it.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "library/util/Diagnostics.h"
#include "sim/flight/FlightModel.h"
#include "sim/output/Transcript.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/scenario/Scenario.h"
#include "sim/scenario/ScenarioEventHost.h"
#include "tests/orbiter/PlanChart.h"
#include "tests/orbiter/driver/VesselDisplays.h"
#include "tests/orbiter/driver/VesselMotion.h"

namespace zsim::orbiter {

struct DriverOptions {
    std::string plan;        // the plan file
    std::string transcript;  // where the JSON Lines go
    std::string log;         // where the lines for people go (may be empty)
    std::string screens;     // where snapshots go (may be empty: none)
};

// A vessel of the simulator under the plan: its flight model's state and targets, its motion,
// displays and automatic pilot.
struct DrivenVessel {
    std::string name;
    OBJHANDLE handle = nullptr;
    const ScenarioVessel* spec = nullptr;
    FlightState state;
    FlightTargets targets;
    std::unique_ptr<VesselMotion> motion;
    std::unique_ptr<VesselDisplays> displays;
    std::unique_ptr<AutoPilot> pilot;
    std::string annotation;
    // what the transcript last said of it
    bool landed = false;
    std::vector<double> nav;  // MHz
    double transponder = 0.0;
};

class PlanDriver : private ScenarioEventHost<DrivenVessel> {
public:
    // Reads the plan over the simulator's own world (the working folder is the simulator's);
    // throws ScenarioError, or std::runtime_error when an output cannot be opened.
    explicit PlanDriver(DriverOptions options);
    ~PlanDriver();

    void SessionStarted();
    void PreStep(double simt, double simdt);
    void PostStep(double simt, double simdt);
    void VesselDeleted(OBJHANDLE vessel);
    void SessionEnded();
    // The run has ended: the session is being closed.
    bool Over() const { return over_; }

    // The display module's diagnostics (library/util/Diagnostics.h), with this as the context.
    static ZentrelDiagnostics Sink(PlanDriver* driver);

private:
    using Driven = DrivenVessel;

    Driven* Find(const std::string& name);
    Driven* Find(OBJHANDLE handle);
    bool HasFocus(const Driven& v) const;
    OBJHANDLE Body(const std::string& name) const;
    void SetUp(const ScenarioVessel& spec, OBJHANDLE handle);
    void Move(Driven& v, double dt);
    void LookAll();
    void Look(Driven& v);
    void Record(double time);
    void Finish(const std::string& reason);

    // The plan's events (sim/scenario/ScenarioEventHost.h), on the simulator's vessels.
    Driven* EventVessel(const std::string& name) override { return Find(name); }
    bool EventsStopped() const override { return over_; }
    void EventCreate(const ScenarioVessel& spec) override;
    void EventAccelerate(double factor) override;
    void EventOpen(Driven& v, int display, const std::string& mode) override;
    void EventClose(Driven& v, int display) override;
    void EventKey(Driven& v, int display, const std::string& key) override;
    void EventButton(Driven& v, int display, int button) override;
    void EventFocus(Driven& v) override;
    FlightTargets* EventTargets(Driven& v) override { return &v.targets; }
    void EventTargetsGiven(Driven& v) override;
    void EventPlace(Driven& v, const ScenarioEvent& e) override;
    void EventPilot(Driven& v, PilotMode mode) override;
    void EventSnapshot(Driven* only) override;
    void EventDelete(Driven& v) override;
    // No recogniser runs inside the simulator: a spoken request is not made there.
    void EventSay(Driven&, int, const std::string&) override {}

    static void OnTransmission(void* context, const ZentrelTransmission* e);
    static void OnStateChanged(void* context, const ZentrelStateChange* e);
    static void OnAnnotation(void* context, const ZentrelAnnotationText* e);
    static void OnDisplayOpened(void* context, const ZentrelDisplayOpened* e);
    static void OnDisplayClosed(void* context, const void* display);
    static void OnDisplayDrawn(void* context, const ZentrelDisplayFrame* e);

    DriverOptions options_;
    Scenario plan_;
    PlanChart chart_;
    FlightModel model_;
    std::ofstream json_;
    std::ofstream log_;
    std::unique_ptr<Transcript> transcript_;
    std::vector<std::unique_ptr<Driven>> vessels_;
    double time_ = 0.0;
    double nextLook_ = 0.0;
    double stepLength_ = 0.0;
    long long steps_ = 0;
    bool started_ = false;
    bool firstStep_ = true;
    bool hadPilots_ = false;
    bool over_ = false;
    double wallStart_ = 0.0;
};

}  // namespace zsim::orbiter
