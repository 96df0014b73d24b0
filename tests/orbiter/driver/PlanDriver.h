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

class PlanDriver {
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
    struct Driven {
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

    Driven* Find(const std::string& name);
    Driven* Find(OBJHANDLE handle);
    bool HasFocus(const Driven& v) const;
    OBJHANDLE Body(const std::string& name) const;
    void SetUp(const ScenarioVessel& spec, OBJHANDLE handle);
    void Move(Driven& v, double dt);
    void ApplyDue(double time, double stepLength);
    void Apply(const ScenarioEvent& e);
    void LookAll();
    void Look(Driven& v);
    void Record(double time);
    void Open(Driven& v, int display, const std::string& mode);
    void Close(Driven& v, int display);
    void Key(Driven& v, int display, const std::string& key);
    void Button(Driven& v, int display, int button);
    void SetFocus(Driven& v);
    void Create(const ScenarioVessel& spec);
    void Delete(Driven& v);
    void Snapshot(const Driven* only);
    void Finish(const std::string& reason);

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
    std::size_t nextEvent_ = 0;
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
