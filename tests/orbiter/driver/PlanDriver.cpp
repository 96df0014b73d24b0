/*
 * Runs a plan inside the simulator and writes its transcript. The constructor loads the plan and
 * opens the files, and SessionStarted pairs the plan's vessels with the simulator's. PreStep then
 * writes retunes and moves the vessels by the flight model; PostStep writes touchdowns and
 * lift-offs, runs due events and lets the pilots look. A pilot's decision comes back as display
 * input and as targets for the next Move. The display module reports through the static functions
 * in Sink, which find the driver in the context pointer. Once Finish has set over_, stepping and
 * transcript records from those reports stop.
 */
#include "tests/orbiter/driver/PlanDriver.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "sim/geometry/Geometry.h"
#include "sim/scenario/KeyNames.h"

extern char** environ;

namespace zsim::orbiter {

namespace fs = std::filesystem;

namespace {

// Slack for comparing simulation times, so that a time a rounding error short of its mark still
// counts as having reached it.
constexpr double kEpsilon = 1e-9;
constexpr double kLookInterval = 0.1;  // s between two looks of a pilot, as in zentrel-sim

// A steady clock has no meaningful zero, so the value is of use just as a difference, as between
// wallStart_ and the end of the run.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Channels are 0.05 MHz apart from 108.00 MHz: channel 40 is 110.00.
double MHz(int channel) {
    return 108.0 + 0.05 * channel;
}

// The inverse of MHz, rounded to the nearest channel. 0.05 has no exact binary form, so cutting
// off instead could turn 110.00 into channel 39.
int Channel(double mhz) {
    return static_cast<int>(std::lround((mhz - 108.0) / 0.05));
}

// Rounds to tenths for file names: 12.34 gives "12.3" and 12.0 gives "12". Two snapshots within
// the same tenth therefore get the same name.
std::string SecondsText(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(t * 10.0) / 10.0);
    return text;
}

// Runs a program and waits for it; false when it could not run or failed.
bool RunProgram(std::vector<std::string> args) {
    // The pointers lead into args, which is this function's own copy and so lives until the child
    // has been waited for. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // Blocks the simulator's step until the program has ended; one killed by a signal counts as
    // failed.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Throws when the transcript cannot be opened, and the plug-in then goes on without a driver. A
// log that cannot be opened is no error: the transcript is given a null log instead.
PlanDriver::PlanDriver(DriverOptions options) : options_(std::move(options)) {
    ScenarioOptions read;
    read.installation = fs::current_path().string();  // the simulator's own world
    plan_ = LoadScenarioFile(options_.plan, read);
    chart_ = ChartOf(plan_);
    StartTimetable(plan_.events);
    json_.open(options_.transcript, std::ios::binary);
    if (!json_)
        throw std::runtime_error("cannot write the transcript " + options_.transcript);
    if (!options_.log.empty())
        log_.open(options_.log, std::ios::binary);
    transcript_ = std::make_unique<Transcript>(&json_, log_.is_open() ? &log_ : nullptr, true);
    stepLength_ = plan_.settings.step;
    wallStart_ = WallSeconds();
}

PlanDriver::~PlanDriver() = default;

// The sink carries a bare pointer to the driver, so it must be taken out of the display module
// before the driver is destroyed, as the plug-in does at the simulation's end.
ZentrelDiagnostics PlanDriver::Sink(PlanDriver* driver) {
    ZentrelDiagnostics sink{};
    sink.context = driver;
    sink.transmission = &PlanDriver::OnTransmission;
    sink.stateChanged = &PlanDriver::OnStateChanged;
    sink.annotation = &PlanDriver::OnAnnotation;
    sink.displayOpened = &PlanDriver::OnDisplayOpened;
    sink.displayClosed = &PlanDriver::OnDisplayClosed;
    sink.displayDrawn = &PlanDriver::OnDisplayDrawn;
    return sink;
}

// ---- the vessels ------------------------------------------------------------------------------

PlanDriver::Driven* PlanDriver::Find(const std::string& name) {
    // Gives null for a name the plan does not drive. The vessels are held by pointer, so a result
    // stays good while vessels_ grows, until VesselDeleted or SessionEnded removes that vessel.
    for (auto& v : vessels_)
        if (v->name == name)
            return v.get();
    return nullptr;
}

PlanDriver::Driven* PlanDriver::Find(OBJHANDLE handle) {
    for (auto& v : vessels_)
        if (v->handle == handle)
            return v.get();
    return nullptr;
}

bool PlanDriver::HasFocus(const Driven& v) const {
    return oapiGetFocusObject() == v.handle;
}

OBJHANDLE PlanDriver::Body(const std::string& name) const {
    return oapiGetGbodyByName(name.c_str());
}

// Takes a vessel of the simulator under the plan: its model state where the plan puts it, its
// radios as the plan gives them, its motion and displays.
void PlanDriver::SetUp(const ScenarioVessel& spec, OBJHANDLE handle) {
    // The spec's address is kept for the vessel's whole life, so it must be an entry of plan_, not
    // a temporary.
    auto v = std::make_unique<Driven>();
    v->name = spec.name;
    v->handle = handle;
    v->spec = &spec;
    VESSEL* vessel = oapiGetVesselInterface(handle);
    FlightState& s = v->state;
    s.heading = Radians(spec.heading);
    if (spec.landed) {
        // The distance from the start of plan_.bases is the base's index, and the chart's bases
        // are read with that same index, so both lists must keep the same order. Pads count from 1
        // in the plan and from 0 here: pad 3 is index 2.
        const int base = static_cast<int>(plan_.FindBase(spec.landed->base) - plan_.bases.data());
        s.pos = chart_.chart.bases[static_cast<std::size_t>(base)]
                    .pads[static_cast<std::size_t>(spec.landed->pad - 1)]
                    .pos;
        s.landed = true;
        s.base = base;
        s.pad = spec.landed->pad - 1;
    } else {
        s.pos = {Radians(spec.lat), Radians(spec.lng)};
        s.alt = spec.alt;
        s.airspeed = spec.speed;
    }
    // The targets equal the starting state, so the vessel holds its course until an event or a
    // pilot changes them. A landed one gets altitude 0, which Move takes as standing still.
    v->targets = {s.heading, spec.landed ? 0.0 : spec.speed, spec.landed ? 0.0 : spec.alt};
    v->motion = std::make_unique<VesselMotion>(handle, Body(spec.body), vessel->GetCOG_elev());
    v->displays = std::make_unique<VesselDisplays>(handle, spec.name);
    vessel->SetEnableFocus(spec.focus);
    if (spec.transponder)
        vessel->SetTransponderChannel(Channel(*spec.transponder));
    // Stops at the shorter of the plan's and the vessel's dock lists. A frequency of 0 leaves the
    // dock's channel as the simulator has it.
    for (std::size_t i = 0; i < spec.docks.size() && i < vessel->DockCount(); ++i) {
        if (spec.docks[i] != 0.0)
            vessel->SetIDSChannel(vessel->GetDockHandle(static_cast<int>(i)),
                                  Channel(spec.docks[i]));
    }
    if (vessel->GetNavCount() != spec.nav) {
        std::cerr << "zentrel-driver: " << plan_.file << ":" << spec.line << ": vessel "
                  << spec.name << " has " << vessel->GetNavCount()
                  << " NAV receivers in the simulator, not " << spec.nav << "\n";
    }
    // These are the values that PostStep and Record compare with, read after the retunes above so
    // that the set-up itself is not written as a change. The landed flag comes from the plan,
    // since EventCreate makes even an airborne vessel in the landed state, and its first rise is
    // no lift-off to report.
    v->landed = s.landed;
    for (int r = 0; r < vessel->GetNavCount(); ++r)
        v->nav.push_back(vessel->GetNavRecvFreq(r));
    NAVHANDLE xpdr = vessel->GetTransponder();
    v->transponder = xpdr ? oapiGetNavFreq(xpdr) : 0.0;
    if (spec.pilot == PilotMode::Auto && spec.focus) {
        // The flag stays set when the pilot goes away later; it lets PostStep end a run whose
        // pilots are done, while a plan that never had one runs for its full duration.
        v->pilot =
            std::make_unique<AutoPilot>(spec.name, spec.destination, chart_.chart, v->targets);
        hadPilots_ = true;
    }
    vessels_.push_back(std::move(v));
}

// One step of the flight model, and the simulator's state to match it.
void PlanDriver::Move(Driven& v, double dt) {
    // The model changes the state in place, so the old one is copied first: FlyFromTo needs both
    // ends of the step.
    const FlightState from = v.state;
    // A target altitude above 0 is what makes a landed vessel lift off.
    if (from.landed && !(v.targets.alt > 0.0))
        return;  // standing still
    const double radius = plan_.FindBody(v.spec->body)->radius;
    const FlightEvent event =
        model_.Step(v.state, v.targets, dt, radius, chart_.padsByBody[v.spec->body]);
    if (event == FlightEvent::Touchdown) {
        // Stays null for a touchdown away from the plan's bases, where the state's base index is
        // negative.
        OBJHANDLE base = nullptr;
        if (v.state.base >= 0) {
            const ScenarioBase& b = plan_.bases[static_cast<std::size_t>(v.state.base)];
            base = oapiGetBaseByName(Body(b.body), b.name.c_str());
        }
        v.motion->Land(v.state, base, v.state.pad);
        return;
    }
    v.motion->FlyFromTo(from, v.state, dt);
}

// ---- the session ------------------------------------------------------------------------------

void PlanDriver::SessionStarted() {
    for (const ScenarioVessel& spec : plan_.vessels) {
        OBJHANDLE handle = oapiGetVesselByName(spec.name.c_str());
        if (!handle) {
            std::cerr << "zentrel-driver: the simulator has no vessel " << spec.name
                      << "; was it started on the plan's scenario file?\n";
            // started_ is still false here, so no step will do any work; Finish closes the
            // transcript and asks the simulator to quit.
            Finish("stopped");
            return;
        }
        SetUp(spec, handle);
    }
    if (OBJHANDLE focus = oapiGetFocusObject())
        oapiCameraAttach(focus, 0);
    started_ = true;
}

void PlanDriver::PreStep(double simt, double simdt) {
    if (!started_ || over_)
        return;
    if (std::fabs(simdt - stepLength_) > 1e-6 && firstStep_) {
        std::cerr << "zentrel-driver: the simulator's steps are " << simdt << " s, the plan's "
                  << stepLength_ << " s (start it with --fixedstep)\n";
    }
    time_ = simt;
    // Later events and looks run in PostStep. Those due at the very start must run here, or the
    // vessels would already have moved one step without them.
    if (firstStep_) {
        firstStep_ = false;
        RunDueEvents(simt, simdt, plan_.settings.duration);
        LookAll();
    }
    Record(simt);
    for (auto& v : vessels_)
        Move(*v, simdt);
}

void PlanDriver::PostStep(double simt, double simdt) {
    if (!started_ || over_)
        return;
    time_ = simt;
    ++steps_;
    for (auto& v : vessels_) {
        VESSEL* vessel = oapiGetVesselInterface(v->handle);
        // Bit 0 of the flight status means landed. It is the simulator's word, not the flight
        // model's, so the transcript tells what the simulator really did.
        const bool landed = (vessel->GetFlightStatus() & 1) != 0;
        if (landed == v->landed)
            continue;
        v->landed = landed;
        std::optional<std::string> base;
        std::optional<int> pad;
        VESSELSTATUS2 status;
        std::memset(&status, 0, sizeof status);
        // The simulator reads the version to know which structure it is to fill, so it must be set
        // before the call.
        status.version = 2;
        vessel->GetStatusEx(&status);
        if (landed && status.base) {
            char name[64] = {};
            oapiGetObjectName(status.base, name, sizeof name);
            base = name;
            // Ports count from 0 and the transcript's pads from 1, so port 0 is pad 1. On a
            // lift-off, base and pad both stay empty.
            if (status.port >= 0)
                pad = status.port + 1;
        }
        transcript_->Flight(simt, v->name, landed, base, pad);
    }
    // Checked before the timetable, so no event or look runs in the step that reaches the
    // duration.
    if (simt + kEpsilon >= plan_.settings.duration) {
        Finish("duration");
        return;
    }
    // Events go before the looks, so a pilot decides on the state and displays the events have
    // left. They may also add vessels, so this must stay outside the loop over vessels_.
    RunDueEvents(simt, simdt, plan_.settings.duration);
    if (simt + kEpsilon >= nextLook_) {
        LookAll();
        // Counted from this step, so the real interval is a whole number of steps: with steps of
        // 0.04 s the pilots look every 0.12 s.
        nextLook_ = simt + kLookInterval;
    }
    if (hadPilots_) {
        bool done = true;
        // A vessel without a pilot counts as done, and a pilot the timetable has yet to bring
        // keeps the run going.
        for (auto& v : vessels_)
            done = done && (!v->pilot || v->pilot->Done());
        if (done && !AutoPilotStillToCome())
            Finish("every automatic pilot is done");
    }
}

// NAV receivers and transponders the display module retuned in the last post-step.
void PlanDriver::Record(double time) {
    for (auto& v : vessels_) {
        VESSEL* vessel = oapiGetVesselInterface(v->handle);
        for (std::size_t r = 0; r < v->nav.size(); ++r) {
            const double mhz = vessel->GetNavRecvFreq(static_cast<int>(r));
            // Compared as channels, so a rounding difference in the frequency is not written as a
            // retune.
            if (Channel(mhz) != Channel(v->nav[r])) {
                v->nav[r] = mhz;
                transcript_->Tune(time, v->name, "NAV" + std::to_string(r + 1), mhz);
            }
        }
        NAVHANDLE xpdr = vessel->GetTransponder();
        const double mhz = xpdr ? oapiGetNavFreq(xpdr) : 0.0;
        if (xpdr && Channel(mhz) != Channel(v->transponder)) {
            v->transponder = mhz;
            transcript_->Tune(time, v->name, "XPDR", mhz);
        }
    }
}

void PlanDriver::VesselDeleted(OBJHANDLE handle) {
    for (auto it = vessels_.begin(); it != vessels_.end(); ++it) {
        if ((*it)->handle != handle)
            continue;
        // EventDelete only asks for the deletion; the record is written and the entry removed
        // here, when the simulator reports it. The callback brings no time, so the last step's is
        // used.
        transcript_->VesselChange(time_, (*it)->name, false);
        vessels_.erase(it);
        return;
    }
}

void PlanDriver::SessionEnded() {
    if (!over_)
        Finish("stopped");
    vessels_.clear();
}

void PlanDriver::Finish(const std::string& reason) {
    if (over_)
        return;
    // Set first, so the first reason given stands and a second call does nothing.
    over_ = true;
    transcript_->End(time_, steps_, WallSeconds() - wallStart_, reason);
    json_.flush();
    log_.flush();
    // The session's end, as a pilot ends it: Ctrl-Q.
    int modifier[1] = {OAPI_KEY_LCONTROL};
    oapiSimulateBufferedKey(OAPI_KEY_Q, modifier, 1);
}

// ---- the timetable ----------------------------------------------------------------------------

void PlanDriver::EventAccelerate(double factor) {
    // Taken from the plan's own step, so factors do not pile up: with a step of 0.02 s, 10 and
    // then 5 gives 0.2 s and then 0.1 s.
    stepLength_ = plan_.settings.step * factor;
    oapiSetTimeAcceleration(factor);
}

void PlanDriver::EventTargetsGiven(Driven& v) {
    // A pilot's decision overwrites the targets at each look, so new ones last only if the pilot
    // is told of them too.
    if (v.pilot)
        v.pilot->SetCruise(v.targets);
}

void PlanDriver::EventPlace(Driven& v, const ScenarioEvent& e) {
    if (e.lat)
        v.state.pos.lat = Radians(*e.lat);
    if (e.lng)
        v.state.pos.lng = Radians(*e.lng);
    if (e.alt) {
        v.state.alt = *e.alt;
        // An altitude above 0 takes the vessel off its pad; 0 leaves the landed state as it was.
        if (*e.alt > 0.0) {
            v.state.landed = false;
            v.state.base = v.state.pad = -1;
        }
    }
    if (e.heading)
        v.state.heading = Radians(*e.heading);
    if (e.speed)
        v.state.airspeed = *e.speed;
    // Without this the vessel would at once head back to its old course, speed and altitude.
    v.targets = {v.state.heading, v.state.airspeed, v.state.alt};
    if (v.pilot)
        v.pilot->SetCruise(v.targets);
}

void PlanDriver::EventPilot(Driven& v, PilotMode mode) {
    if (mode == PilotMode::Auto && !v.pilot && v.spec->focus) {
        v.pilot = std::make_unique<AutoPilot>(v.name, v.spec->destination, chart_.chart, v.targets);
        hadPilots_ = true;
    } else if (mode == PilotMode::None) {
        // The last targets stay, so the vessel flies on with them.
        v.pilot.reset();
    }
}

void PlanDriver::EventOpen(Driven& v, int display, const std::string& mode) {
    // Written before the opening, so that what the module reports meanwhile comes after it. A
    // failed opening is taken back with an empty mode.
    transcript_->Display(time_, v.name, display, mode);
    if (!v.displays->Open(display, mode, HasFocus(v))) {
        transcript_->Display(time_, v.name, display, "");
        transcript_->Note(time_, v.name, "cannot open " + mode);
    }
}

void PlanDriver::EventClose(Driven& v, int display) {
    if (v.displays->Mode(display).empty())
        return;
    v.displays->Close(display, HasFocus(v));
    transcript_->Display(time_, v.name, display, "");
}

void PlanDriver::EventKey(Driven& v, int display, const std::string& key) {
    const int code = KeyCodeForName(key);
    if (code == 0)
        return;
    // On a main page the digits select the commands of the right-hand buttons; people see which.
    std::string meaning;
    const std::optional<ScreenImage> screen = v.displays->Screen(display, HasFocus(v));
    // Key "1" reads label 6 and "6" reads label 11. The label is read before the key is sent,
    // since the key may change the page.
    if (screen && key.size() == 1 && key[0] >= '1' && key[0] <= '6' &&
        screen->PageTitle().rfind("Main", 0) == 0)
        meaning = screen->labels[static_cast<std::size_t>(6 + key[0] - '1')];
    transcript_->Key(time_, v.name, display, key, meaning);
    v.displays->Key(display, code, HasFocus(v));
}

void PlanDriver::EventButton(Driven& v, int display, int button) {
    const std::optional<ScreenImage> screen = v.displays->Screen(display, HasFocus(v));
    const std::string label = screen && button >= 0 && button < 12
                                  ? screen->labels[static_cast<std::size_t>(button)]
                                  : "";
    transcript_->Button(time_, v.name, display, button, label);
    v.displays->Button(display, button, HasFocus(v));
}

// The cockpit follows the focus: the old focus vessel's displays move to external MFDs before
// the simulator's focus changes (so the cockpit brings none of them along), the new one's to the
// cockpit after it.
void PlanDriver::EventFocus(Driven& v) {
    if (HasFocus(v))
        return;
    // Null when the focus is on a vessel that the plan does not drive.
    if (Driven* old = Find(oapiGetFocusObject()))
        old->displays->FocusLeaving();
    v.displays->FocusComing();
    oapiSetFocusObject(v.handle);
    oapiCameraAttach(v.handle, 0);
    v.displays->FocusCame();
    transcript_->Focus(time_, v.name);
}

void PlanDriver::EventCreate(const ScenarioVessel& spec) {
    VESSELSTATUS2 vs;
    std::memset(&vs, 0, sizeof vs);
    vs.version = 2;
    vs.rbody = Body(spec.body);
    vs.status = 1;  // landed; an airborne vessel is lifted in the next step
    vs.port = -1;
    vs.surf_hdg = Radians(spec.heading);
    vs.arot.x = 10.0;
    if (spec.landed) {
        const ScenarioBase* base = plan_.FindBase(spec.landed->base);
        vs.base = oapiGetBaseByName(vs.rbody, base->name.c_str());
        vs.port = spec.landed->pad - 1;
        double lng = 0.0, lat = 0.0, rad = 0.0;
        // The pad's position is the simulator's own, longitude first.
        oapiGetBasePadEquPos(vs.base, vs.port, &lng, &lat, &rad);
        vs.surf_lng = lng;
        vs.surf_lat = lat;
    } else {
        vs.surf_lng = Radians(spec.lng);
        vs.surf_lat = Radians(spec.lat);
    }
    OBJHANDLE handle = oapiCreateVesselEx(spec.name.c_str(), spec.className->c_str(), &vs);
    if (!handle) {
        transcript_->Note(time_, spec.name, "the simulator could not make it");
        return;
    }
    transcript_->VesselChange(time_, spec.name, true);
    SetUp(spec, handle);
}

// The simulator deletes a vessel at the end of the step: asked for in a post-step, it is gone
// before the next step starts. Its displays close first; one that has the focus hands it on as
// zentrel-sim does, to the first vessel that can take it.
void PlanDriver::EventDelete(Driven& v) {
    const bool focus = HasFocus(v);
    if (focus) {
        for (auto& other : vessels_) {
            if (other.get() != &v && other->spec->focus) {
                // Moves the focus while v still exists; HasFocus is then asked anew below, because
                // the answer may have changed.
                EventFocus(*other);
                break;
            }
        }
    }
    v.displays->CloseAll(HasFocus(v));
    // Keeps LookAll away from the vessel while its entry waits in vessels_ for VesselDeleted.
    v.pilot.reset();
    oapiDeleteVessel(v.handle);
}

void PlanDriver::EventSnapshot(Driven* only) {
    if (options_.screens.empty())
        return;
    std::error_code error;
    fs::create_directories(options_.screens, error);
    for (auto& v : vessels_) {
        // A null pointer asks for every vessel.
        if (only && only != v.get())
            continue;
        for (int display = 1; display <= 2; ++display) {
            const std::optional<ScreenImage> screen = v->displays->Screen(display, HasFocus(*v));
            if (!screen)
                continue;
            std::ofstream((fs::path(options_.screens) / (v->name + "-" + std::to_string(display) +
                                                         "-" + SecondsText(time_) + ".txt"))
                              .string(),
                          std::ios::binary)
                << ScreenText(*screen);
        }
    }
    // The simulator's own window, as the pilot sees it.
    const std::string picture =
        (fs::path(options_.screens) / ("simulator-" + SecondsText(time_) + ".png")).string();
    if (!RunProgram({"import", "-window", "root", picture}))
        std::cerr << "zentrel-driver: could not take the picture " << picture << "\n";
}

// ---- the pilots -------------------------------------------------------------------------------

void PlanDriver::LookAll() {
    // Goes by index and reads the size anew, which stays valid even if a pilot's input lengthens
    // vessels_.
    for (std::size_t i = 0; i < vessels_.size(); ++i) {
        if (vessels_[i]->pilot)
            Look(*vessels_[i]);
    }
}

void PlanDriver::Look(Driven& v) {
    const bool focus = HasFocus(v);
    PilotSenses s;
    s.time = time_;
    s.pos = v.state.pos;
    s.alt = v.state.alt;
    s.heading = v.state.heading;
    s.airspeed = v.state.airspeed;
    s.landed = v.state.landed;
    VESSEL* vessel = oapiGetVesselInterface(v.handle);
    // Passing through the channel number gives the pilot the exact channel frequency, free of the
    // simulator's rounding.
    for (int r = 0; r < vessel->GetNavCount(); ++r)
        s.nav.push_back(MHz(Channel(vessel->GetNavRecvFreq(r))));
    s.body = v.spec->body;
    s.bodyRadius = plan_.FindBody(v.spec->body)->radius;
    s.focus = focus;
    s.annotation = focus ? v.annotation : std::string();
    const std::optional<ScreenImage> one = v.displays->Screen(1, focus);
    const std::optional<ScreenImage> two = v.displays->Screen(2, focus);
    // Points into the local copies, so the pilot may use the screens only during this look.
    s.display1 = one ? &*one : nullptr;
    s.display2 = two ? &*two : nullptr;
    const PilotDecision decision = v.pilot->Look(s);
    if (decision.input)
        RunInput(v, *decision.input);
    // Set after the input has run, so the decision's targets win over any the input may have set.
    v.targets = decision.targets;
}

// ---- the display module's reports -------------------------------------------------------------

void PlanDriver::OnTransmission(void* context, const ZentrelTransmission* e) {
    auto* d = static_cast<PlanDriver*>(context);
    if (!e || d->over_)
        return;
    const TxRecord tx = TxRecordOf(*e, MHz(e->channel));
    // Stamped with the module's own time of the event, not with time_, which may still be that of
    // an earlier callback.
    d->transcript_->Tx(e->simt, tx);
}

void PlanDriver::OnStateChanged(void* context, const ZentrelStateChange* e) {
    auto* d = static_cast<PlanDriver*>(context);
    if (e && !d->over_)
        d->transcript_->State(e->simt, e->vessel ? e->vessel : "", e->state ? e->state : "");
}

// The module sets its annotation on every step; the transcript has the changes.
void PlanDriver::OnAnnotation(void* context, const ZentrelAnnotationText* e) {
    auto* d = static_cast<PlanDriver*>(context);
    if (!e || !e->vessel || d->over_)
        return;
    Driven* v = d->Find(std::string(e->vessel));
    const std::string text = e->text ? e->text : "";
    if (!v || v->annotation == text)
        return;
    // Kept for comparing with the next report, and also what Look shows the pilot while the vessel
    // has the focus.
    v->annotation = text;
    d->transcript_->Annotation(e->simt, v->name, text);
}

void PlanDriver::OnDisplayOpened(void* context, const ZentrelDisplayOpened* e) {
    (void)context;
    if (e)
        VesselDisplays::ModeObjectMade(e->display);
}

void PlanDriver::OnDisplayClosed(void* context, const void* display) {
    auto* d = static_cast<PlanDriver*>(context);
    // The report names just the display object and no vessel, so it goes to every vessel's
    // displays.
    for (auto& v : d->vessels_)
        v->displays->ModeObjectGone(display);
}

void PlanDriver::OnDisplayDrawn(void* context, const ZentrelDisplayFrame* e) {
    auto* d = static_cast<PlanDriver*>(context);
    if (!e)
        return;
    DrawnFrame frame;
    frame.width = e->width;
    frame.height = e->height;
    frame.charWidth = e->charWidth;
    frame.charHeight = e->charHeight;
    // A null array is taken as empty, whatever its count says.
    for (int i = 0; i < e->textCount && e->texts; ++i) {
        const ZentrelDrawnText& t = e->texts[i];
        frame.texts.push_back({t.x, t.y, {t.r, t.g, t.b}, t.text ? t.text : ""});
    }
    for (int i = 0; i < e->lineCount && e->lines; ++i) {
        const ZentrelDrawnLine& l = e->lines[i];
        frame.lines.push_back({l.x0, l.y0, l.x1, l.y1, {l.r, l.g, l.b}});
    }
    for (auto& v : d->vessels_)
        v->displays->Drawn(e->display, frame);
}

}  // namespace zsim::orbiter
