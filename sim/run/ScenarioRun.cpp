/*
 * Runs one scenario from its outputs to its exit code. Start() opens the files, builds the world,
 * loads the display module and seats the pilots; Advance() performs due events, lets the pilots
 * look and makes one simulation step; Finish() takes the last snapshot and closes everything. The
 * transcript is fed by world subscriptions, by the module's callbacks and by the methods that act
 * on a vessel, and its readable text passes through FlushHuman(). Stop() merely marks the run as
 * over, which Advance() then reports to its caller. Run() makes these calls in order, and the
 * destructor calls Finish() too, which does its work once.
 */
#include "sim/run/ScenarioRun.h"

#include <stdlib.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "sim/host/Annotation.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/Vessel.h"
#include "sim/run/ScreenCapture.h"
#include "sim/scenario/KeyNames.h"

namespace zsim {

namespace fs = std::filesystem;

namespace {

constexpr double kLookInterval = 0.1;  // s between two looks of a pilot
// Slack for comparing simulation times. Ten steps of 0.1 add up to slightly less than 1.0, and
// without the slack a look or the end due at 1.0 would come one step late.
constexpr double kEpsilon = 1e-9;

// Read from the steady clock, so that setting the system time during a run cannot distort a
// duration. The value has no meaning by itself; callers take the difference of two readings.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Channels count steps of 0.05 MHz from 108.00, so channel 40 is 110.00 MHz.
double MHz(int channel) {
    return 108.0 + 0.05 * channel;
}

// File names keep letters, digits, '.', '-' and '_'.
std::string FileSafe(const std::string& name) {
    std::string safe = name;
    // Each other character becomes one underscore: "Alpha 1" gives "Alpha_1". The cast is needed
    // because isalnum is undefined for a negative char, which bytes beyond ASCII can be.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return safe;
}

// Whole seconds are printed without a decimal, within a tolerance for times summed from steps:
// 11.9999999999 gives "12", while 12.34 gives "12.3".
std::string SecondsText(double t) {
    char text[32];
    double whole = std::round(t);
    if (std::fabs(t - whole) < 1e-6) {
        std::snprintf(text, sizeof text, "%.0f", whole);
    } else {
        std::snprintf(text, sizeof text, "%.1f", t);
    }
    return text;
}

// Zero until a stop is asked for, then the number of the signal. It is written inside a signal
// handler, for which volatile sig_atomic_t is the type the language allows.
volatile std::sig_atomic_t gStopSignal = 0;

#if !defined(_WIN32)
// How long a run may take to reach its next step once a stop signal came. A run that is between
// steps reaches it in a moment; one that does not is held in a call that does not return (opening
// a FIFO that nobody opens from the other side, say).
constexpr unsigned kStopDeadline = 5;  // s

extern "C" void OnStopDeadline(int) {
    // The run ends as the signal ends a program that does not catch it; its transcript has no end
    // record then, and a temporary root stays behind.
    const int signal = gStopSignal;
    // The default action has to be back before the raise; otherwise OnStopSignal() would catch the
    // signal again, return at once and leave the process running.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

extern "C" void OnStopSignal(int signal) {
    // The first signal counts. A later one neither replaces its number nor restarts the alarm, so
    // repeated interrupts cannot push the deadline further away.
    if (gStopSignal != 0) {
        return;
    }
    gStopSignal = signal;
#if !defined(_WIN32)
    alarm(kStopDeadline);
#endif
}

}  // namespace

// An empty path stays empty, because the outputs take that as not wanted. When the path cannot be
// made absolute, it is returned as given.
std::string Absolute(const std::string& path) {
    if (path.empty())
        return path;
    std::error_code error;
    fs::path p = fs::absolute(path, error);
    return error ? path : p.lexically_normal().string();
}

void CatchStopSignals() {
#if !defined(_WIN32)
    // Installed before the handlers that set the alarm, so a stop signal arriving during this
    // function already finds the deadline handler in place.
    std::signal(SIGALRM, OnStopDeadline);
#endif
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
#ifdef SIGPIPE
    // When the reader of a pipe goes away, the run is stopped in order; the default action would
    // kill the process in the middle of a write.
    std::signal(SIGPIPE, OnStopSignal);
#endif
}

int StopSignal() {
#if !defined(_WIN32)
    // Asked between steps: the run has seen the signal and ends on its own.
    if (gStopSignal != 0) {
        // Finish() may still have pictures and speech to write, which can take longer than the
        // deadline. An alarm left running would end the process in the middle of that.
        alarm(0);
    }
#endif
    return gStopSignal;
}

// Members are initialised in the order the class declares them, whatever the order here: host_
// reads ownHost_, and both read options_, so their declarations have to keep that order. The run
// works with the caller's host if there is one and makes its own otherwise.
ScenarioRun::ScenarioRun(Scenario scenario, RunOptions options)
    : scenario_(std::move(scenario)),
      options_(std::move(options)),
      ownHost_(options_.host ? nullptr : std::make_unique<SessionHost>()),
      host_(options_.host ? options_.host : ownHost_.get()),
      world_(std::make_unique<zsim::World>()) {
    // Every path is fixed now: the run works inside the simulator root.
    options_.root = Absolute(options_.root);
    options_.buildRoot = Absolute(options_.buildRoot);
    options_.transcript = Absolute(options_.transcript);
    options_.screens = Absolute(options_.screens);
    options_.audio = Absolute(options_.audio);
}

// ---- ScenarioRun -------------------------------------------------------------------------------

ScenarioRun::~ScenarioRun() {
    // Finish() comes first because it still needs the world, for the last snapshot and the end
    // record. After the move below, world_ is empty.
    Finish();
    // The shared display module may refer to this world's objects until its next start.
    if (options_.host && world_)
        options_.host->KeepWorld(std::move(world_));
}

double ScenarioRun::Time() const {
    return world_->SimTime();
}
long long ScenarioRun::Steps() const {
    return sim_ ? sim_->StepCount() : 0;
}

// The outputs are opened before anything else, so that a path that cannot be written stops the
// run before it builds anything. What was made here is noted, for Abandon.
bool ScenarioRun::OpenOutputs(std::ostream& err) {
    std::error_code error;
    if (!options_.screens.empty()) {
        // Asked before the directory is made, since afterwards it exists in either case. Abandon()
        // relies on the answer to tell this run's directory from one the user already had.
        made_.screens = !fs::exists(options_.screens, error);
        fs::create_directories(options_.screens, error);
        if (error) {
            err << "zentrel-sim: cannot make " << options_.screens << ": " << error.message()
                << "\n";
            made_.screens = false;
            return false;
        }
        renderer_ = std::make_unique<PngRenderer>();
        if (!renderer_->Ready())
            err << "zentrel-sim: " << renderer_->Error() << "; pictures without text\n";
    }
    if (!options_.transcript.empty()) {
        made_.transcript = !fs::exists(options_.transcript, error);
        if (!json_.Open(options_.transcript)) {
            err << "zentrel-sim: cannot write the transcript " << options_.transcript << ": "
                << json_.Reason() << "\n";
            made_.transcript = false;
            return false;
        }
    }
    if (!options_.audio.empty()) {
        made_.audio = !fs::exists(options_.audio, error);
        audio::RecorderOptions recorder;
        recorder.file = options_.audio;
        recorder.listen = options_.audioListen;
        // The same choice as for the world in Start(): a seed in the options goes before the
        // scenario's own, so one seed governs both the world and the recorder.
        recorder.seed = options_.seed.value_or(scenario_.settings.seed);
        std::string reason;
        radio_ = audio::RadioRecorder::Open(recorder, reason);
        if (!radio_) {
            err << "zentrel-sim: " << reason << "\n";
            return false;
        }
    }
    return true;
}

// Undoes OpenOutputs(). Files are closed before they are removed, because some systems refuse to
// remove an open file. What existed before the start is left in place. The result is false in all
// cases, so that Start() can return it directly.
bool ScenarioRun::Abandon() {
    std::error_code error;
    if (json_.IsOpen())
        json_.Close();
    if (made_.transcript)
        fs::remove(options_.transcript, error);
    radio_.reset();
    if (made_.audio) {
        fs::remove(options_.audio, error);
        fs::remove(audio::CuePath(options_.audio), error);
    }
    if (made_.screens)
        fs::remove_all(options_.screens, error);
    // Forgotten once removed, so that a second call removes nothing.
    made_ = {};
    return false;
}

// Returns true at once for a run already started. Each failing stage goes through Abandon(), and
// started_ is set at the very end, so Finish() can tell a run that failed halfway from one that
// has something to report.
bool ScenarioRun::Start() {
    std::ostream& err = options_.err ? *options_.err : std::cerr;
    if (started_)
        return true;
    // A run that cannot start leaves nothing behind: what this start made is removed again.
    if (!OpenOutputs(err))
        return Abandon();
    if (!host_->PrepareRoot(options_.root, options_.buildRoot, err))
        return Abandon();
    if (!ReadRecordings(err))
        return Abandon();

    // Seeded before the building, so that whatever the building draws from the world already
    // follows the seed.
    world_->Seed(options_.seed.value_or(scenario_.settings.seed));
    built_ = BuildScenarioWorld(scenario_, *world_);
    // The first scenario of the process gets the simulator; a later one meets the loaded module
    // with its new world.
    sim_ = &host_->SimulationFor(*world_);
    sim_->SetStepLength(scenario_.settings.step);
    // Without an open transcript file the JSON side gets null, while the readable text goes to
    // human_ in either case, from where FlushHuman() collects it.
    transcript_ =
        std::make_unique<Transcript>(json_.IsOpen() ? &json_ : nullptr, &human_, options_.verbose);
    if (!options_.annotations)
        transcript_->LeaveOutAnnotations();

    // The drivers have to exist before the pilots are seated below: SetPilot() takes the cruise
    // targets from the vessel's driver and would fall back to default targets without one.
    for (zsim::Vessel* v : built_.vessels)
        SetUpDriver(*v);

    plugin_ = host_->DisplayModule(err);
    if (!plugin_)
        return Abandon();
    // The module calls plain function pointers, so the context carries the run to the static
    // callbacks. The sink is a member because its address is handed over here and withdrawn in
    // Finish().
    sink_ = {};
    sink_.context = this;
    sink_.transmission = &ScenarioRun::OnTransmission;
    sink_.stateChanged = &ScenarioRun::OnStateChanged;
    sink_.radioTuned = &ScenarioRun::OnRadioTuned;
    // Not a reason to give up: the scenario still runs, but its transcript then lacks
    // transmissions, state changes and COM tuning.
    if (!plugin_->SetDiagnostics(&sink_)) {
        err << "zentrel-sim: the display module reports no radio traffic (no "
               "zentrelSetDiagnostics)\n";
    }
    // Connected after the world was built, so what building the vessels changed is not recorded as
    // something that happened in the run. The handlers use transcript_, which therefore has to be
    // made first.
    Connect();
    sim_->OpenViewport();
    // The first vessel that can take the focus gets it. This goes straight to the simulator and
    // not through SetFocus(), so the starting focus adds no focus record.
    for (zsim::Vessel* v : built_.vessels) {
        if (v->EnableFocus()) {
            sim_->SetFocus(*v);
            break;
        }
    }
    // Walks a copy of the list, so the loop stays valid even if the list of vessels changes while
    // pilots are being seated.
    for (zsim::Vessel* v : std::vector<zsim::Vessel*>(built_.vessels)) {
        if (built_.SpecOf(*v)->pilot == PilotMode::Auto)
            SetPilot(*v, true);
    }
    StartTimetable(scenario_.events);
    // The earlier time wins: a duration of 600 with until 120 ends at 120, and with until 900 it
    // ends at 600.
    end_ = scenario_.settings.duration;
    if (options_.until)
        end_ = std::min(end_, *options_.until);
    wallStart_ = WallSeconds();
    started_ = true;
    FlushHuman();
    return true;
}

void ScenarioRun::Connect() {
    zsim::World& w = *world_;
    subscriptions_.emplace_back(w.annotationTextChanged, [this](const zsim::Annotation& note) {
        // The transcript files an annotation under its vessel's name, so one without an owner is
        // left out.
        if (note.Owner())
            transcript_->Annotation(Time(), note.Owner()->Name(), note.Text());
    });
    subscriptions_.emplace_back(
        w.navTuned, [this](const zsim::Vessel& v, int receiver, int channel) {
            transcript_->Tune(Time(), v.Name(), "NAV" + std::to_string(receiver + 1), MHz(channel));
        });
    subscriptions_.emplace_back(w.transponderTuned, [this](const zsim::Vessel& v, int channel) {
        transcript_->Tune(Time(), v.Name(), "XPDR", MHz(channel));
    });
    subscriptions_.emplace_back(w.flightStatusChanged,
                                [this](const zsim::Vessel& v, int, int status) {
                                    const zsim::VesselState& st = v.State();
                                    bool landed = status == kFlightStatusLanded;
                                    std::optional<std::string> base;
                                    std::optional<int> pad;
                                    // Base and pad are named for a landing at a base; one in the
                                    // open leaves both empty. Pads are numbered from 1 for people,
                                    // so pad 0 is written as 1, and a negative pad is left out.
                                    if (landed && st.base) {
                                        base = st.base->Name();
                                        if (st.pad >= 0)
                                            pad = st.pad + 1;
                                    }
                                    transcript_->Flight(Time(), v.Name(), landed, base, pad);
                                });
}

void ScenarioRun::Disconnect() {
    subscriptions_.clear();
}

void ScenarioRun::OnTransmission(void* context, const ZentrelTransmission* e) {
    auto* run = static_cast<ScenarioRun*>(context);
    // The time recorded is the one the event carries, not the run's clock. The same converted
    // record goes to the transcript, the observer and the radio recorder, so all three agree on
    // its contents.
    if (!e || !run->transcript_)
        return;
    const TxRecord tx = TxRecordOf(*e, MHz(e->channel));
    run->transcript_->Tx(e->simt, tx);
    if (run->txObserver_)
        run->txObserver_(e->simt, tx);
    if (run->radio_) {
        audio::RadioCall call{e->simt, tx.channel, tx.from, tx.to, tx.kind, tx.text, tx.delivered};
        run->radio_->Record(call);
    }
}

void ScenarioRun::OnStateChanged(void* context, const ZentrelStateChange* e) {
    auto* run = static_cast<ScenarioRun*>(context);
    if (!e || !run->transcript_)
        return;
    run->transcript_->State(e->simt, e->vessel ? e->vessel : "", e->state ? e->state : "");
}

void ScenarioRun::OnRadioTuned(void* context, const ZentrelRadioTuned* e) {
    auto* run = static_cast<ScenarioRun*>(context);
    // The pair below has room for radios 1 and 2, so another number must not get as far as the
    // index.
    if (!e || !e->vessel || (e->radio != 1 && e->radio != 2))
        return;
    // A vessel heard of for the first time starts with -1 for both radios, meaning not reported.
    // An entry that exists is left alone, so tuning radio 2 keeps the channel of radio 1.
    auto entry = run->coms_.try_emplace(e->vessel, std::array<int, 2>{-1, -1}).first;
    entry->second[static_cast<size_t>(e->radio - 1)] = e->channel;
}

// Empty for an unknown vessel, for a radio other than 1 or 2, and for one whose tuning was not
// reported yet. This map goes by the vessel's name, as the module's events do, while drivers_ and
// pilots_ go by its address.
std::optional<int> ScenarioRun::ComChannel(const zsim::Vessel& vessel, int radio) const {
    auto found = coms_.find(vessel.Name());
    if (found == coms_.end() || radio < 1 || radio > 2 ||
        found->second[static_cast<size_t>(radio - 1)] < 0)
        return std::nullopt;
    return found->second[static_cast<size_t>(radio - 1)];
}

// The pointer is borrowed: the simulator owns the driver, and the entry has to go before the
// vessel does. Null for a vessel without a driver.
FlightDriver* ScenarioRun::Driver(const zsim::Vessel& vessel) {
    auto found = drivers_.find(&vessel);
    return found == drivers_.end() ? nullptr : found->second;
}

AutoPilot* ScenarioRun::Pilot(const zsim::Vessel& vessel) {
    auto found = pilots_.find(&vessel);
    return found == pilots_.end() ? nullptr : &found->second.seat.Pilot();
}

void ScenarioRun::SetPilot(zsim::Vessel& vessel, bool on) {
    // Switching off is noted just when a pilot was there to remove. Likewise, switching on does
    // nothing for a vessel that already has a pilot or cannot take the focus.
    if (!on) {
        if (pilots_.erase(&vessel))
            transcript_->Note(Time(), vessel.Name(), "automatic pilot off");
        return;
    }
    if (pilots_.count(&vessel) || !vessel.EnableFocus())
        return;
    std::optional<std::string> destination;
    if (const ScenarioVessel* spec = built_.SpecOf(vessel))
        destination = spec->destination;
    FlightDriver* driver = Driver(vessel);
    // The pilot's cruise targets are those the driver has at this moment, so a pilot seated in
    // flight takes over the heading, speed and altitude last asked for.
    FlightTargets cruise = driver ? driver->Targets() : FlightTargets{};
    pilots_.emplace(&vessel,
                    std::make_unique<AutoPilot>(vessel.Name(), destination, built_.chart, cruise));
    hadPilots_ = true;
    transcript_->Note(Time(), vessel.Name(), "automatic pilot on");
}

bool ScenarioRun::OpenDisplay(zsim::Vessel& vessel, int display, const std::string& mode) {
    // Recorded first: opening boots the radio, and that is reported while the mode opens.
    zsim::Display& d = sim_->GetDisplay(vessel, display);
    transcript_->Display(Time(), vessel.Name(), display, mode);
    bool ok = d.Open(mode);
    if (!ok) {
        // The opening was recorded before it was tried, so a failure is followed by a record with
        // an empty mode, the same one that CloseDisplay() writes.
        transcript_->Display(Time(), vessel.Name(), display, "");
        transcript_->Note(Time(), vessel.Name(), "cannot open " + mode + ": " + d.LastError());
    }
    return ok;
}

void ScenarioRun::CloseDisplay(zsim::Vessel& vessel, int display) {
    zsim::Display& d = sim_->GetDisplay(vessel, display);
    if (!d.IsOpen())
        return;
    d.Close();
    transcript_->Display(Time(), vessel.Name(), display, "");
}

bool ScenarioRun::PressKey(zsim::Vessel& vessel, int display, const std::string& key) {
    DWORD code = KeyCodeForName(key);
    // An unknown key name leaves no trace in the transcript. A known key is recorded even when the
    // display is closed, and the press then returns false.
    if (code == 0)
        return false;
    zsim::Display& d = sim_->GetDisplay(vessel, display);
    // On a main page the digits select the commands of the right-hand buttons; people see which.
    std::string meaning;
    if (d.IsOpen() && key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
        // The title begins at column 20 of the top row; a row of 20 characters or fewer has none.
        // Key '3' on a main page means label 6 + 2 = 8.
        std::string title = d.Surface().RowText(0);
        title = title.size() > 20 ? title.substr(20) : std::string();
        if (title.rfind("Main", 0) == 0)
            meaning = d.ButtonLabels()[static_cast<size_t>(6 + key[0] - '1')];
    }
    transcript_->Key(Time(), vessel.Name(), display, key, meaning);
    return d.IsOpen() && d.PressKey(code);
}

bool ScenarioRun::PressButton(zsim::Vessel& vessel, int display, int button) {
    zsim::Display& d = sim_->GetDisplay(vessel, display);
    // Read before the press, since pressing may bring up a page with other labels. A button
    // outside 0 to 11 is recorded with an empty label and still passed on to an open display.
    std::string label =
        button >= 0 && button < 12 ? d.ButtonLabels()[static_cast<size_t>(button)] : "";
    transcript_->Button(Time(), vessel.Name(), display, button, label);
    return d.IsOpen() && d.PressButton(button);
}

// The names are filled in whatever the display shows; station, base and offered come from an open
// Traffic Control main page. That page adds six labels, blank ones included, so an empty offered
// list tells Say() that the page is not there.
audio::PilotSituation ScenarioRun::SituationOf(zsim::Vessel& vessel, int display) {
    audio::PilotSituation s;
    s.names.vessel = vessel.Name();
    std::vector<std::string> bodies;
    for (const zsim::Body* body : built_.bodies)
        bodies.push_back(body->Name());
    for (const zsim::Base* base : built_.bases)
        s.names.bases.push_back(base->Name());
    s.names.stations = audio::StationsOf(s.names.bases, bodies);
    zsim::Display& d = sim_->GetDisplay(vessel, display);
    if (!d.IsOpen())
        return s;
    const ScreenImage screen = CaptureDisplay(d);
    if (screen.mode != "Traffic Control" || screen.PageTitle() != "Main")
        return s;
    // Takes the rest of the row behind the label without its leading blanks. A missing label, an
    // empty value and "None" all come out as an empty string.
    auto after = [&](int row, const std::string& label) {
        const std::string text = screen.RowText(row);
        const size_t at = text.find(label);
        if (at == std::string::npos)
            return std::string();
        const size_t first = text.find_first_not_of(' ', at + label.size());
        const std::string value = first == std::string::npos ? "" : text.substr(first);
        return value == "None" ? std::string() : value;
    };
    s.station = after(4, "Controller:");
    s.base = after(5, "Selected Base:");
    for (int b = 6; b < 12; ++b)
        s.offered.push_back(screen.labels[static_cast<size_t>(b)]);
    return s;
}

audio::Understood ScenarioRun::Say(zsim::Vessel& vessel, int display,
                                   const std::vector<std::int16_t>& samples, int rate) {
    audio::Understood u;
    // Opened when first needed. A failure leaves its reason in listenerError_, which keeps later
    // requests from trying again and is given as their answer.
    if (!listener_ && listenerError_.empty())
        listener_ = audio::RequestListener::Open(listenerError_);
    if (!listener_) {
        u.why = listenerError_;
    } else {
        const audio::PilotSituation situation = SituationOf(vessel, display);
        if (situation.offered.empty())
            u.why = "the Traffic Control main page is not on display " + std::to_string(display);
        else
            u = listener_->Answer(situation, samples, rate);
    }
    // Recorded before the button is pressed, so the transcript has the words ahead of the press
    // they led to. A request that was not understood is recorded as well, with the reason.
    transcript_->Said(Time(), vessel.Name(), display, u.heard, u.code, u.why);
    if (!u.code.empty()) {
        zsim::Display& d = sim_->GetDisplay(vessel, display);
        // The code is looked up among the labels on the right as they stand now, and the first
        // match is pressed through PressButton(), which records it like a press by hand. Without a
        // match nothing is pressed.
        for (int b = 6; b < 12; ++b)
            if (d.ButtonLabels()[static_cast<size_t>(b)] == u.code) {
                PressButton(vessel, display, b);
                break;
            }
    }
    return u;
}

bool ScenarioRun::SetFocus(zsim::Vessel& vessel) {
    if (!sim_->SetFocus(vessel))
        return false;
    transcript_->Focus(Time(), vessel.Name());
    return true;
}

void ScenarioRun::SetUpDriver(zsim::Vessel& v) {
    const ScenarioVessel& sv = *built_.SpecOf(v);
    // A vessel that begins landed gets speed and altitude 0 as its targets, so that it stays down
    // until something asks it to climb.
    FlightTargets targets{v.State().heading, sv.landed ? 0.0 : sv.speed, sv.landed ? 0.0 : sv.alt};
    auto driver = std::make_unique<FlightDriver>(built_.padsByBody[sv.body], built_.bases, targets);
    // The plain pointer is kept before ownership passes to the simulator in the next step, after
    // which the unique_ptr is empty.
    drivers_[&v] = driver.get();
    sim_->SetDriver(v, std::move(driver));
}

zsim::Vessel& ScenarioRun::CreateVessel(const ScenarioVessel& spec) {
    // Recorded before it is built: putting it on its pad or tuning its transponder is already
    // reported as it happens, and nothing may be told of a vessel before it exists.
    transcript_->VesselChange(Time(), spec.name, true);
    zsim::Vessel& v = AddScenarioVessel(spec, *world_, built_);
    SetUpDriver(v);
    if (spec.pilot == PilotMode::Auto)
        SetPilot(v, true);
    return v;
}

void ScenarioRun::DeleteVessel(zsim::Vessel& v) {
    const bool hadFocus = world_->Focus() == &v;
    const std::string name = v.Name();
    // The name is copied and the entries that refer to the vessel are dropped before
    // RemoveVessel(), because afterwards neither the reference nor the driver's pointer may be
    // used.
    pilots_.erase(&v);
    drivers_.erase(&v);
    coms_.erase(name);
    built_.Forget(v);
    // The modules hear of it first (what they do then, clearing its annotation say, is recorded
    // before it goes); its displays close and its driver goes with it.
    sim_->RemoveVessel(v);
    transcript_->VesselChange(Time(), name, false);
    // A focus record is due when the deleted vessel held the focus and another has taken it over;
    // with no vessel left to take it, there is nobody to name.
    if (hadFocus && world_->Focus() != nullptr)
        transcript_->Focus(Time(), world_->Focus()->Name());
}

bool ScenarioRun::ReadRecordings(std::ostream& err) {
    for (const ScenarioEvent& e : scenario_.events) {
        // A file named by several events is read once. Reading happens before the run begins, so
        // an unreadable sound stops Start() and not a scenario halfway through. The listener is
        // opened here for the same reason, and a scenario without spoken requests does not need
        // it.
        if (e.kind != EventKind::Say || recordings_.count(e.file))
            continue;
        Recording r;
        std::string reason;
        if (!audio::ReadSound(e.file, r.samples, r.rate, reason)) {
            err << "zentrel-sim: " << scenario_.file << ":" << e.line << ": file: " << reason
                << "\n";
            return false;
        }
        if (!listener_) {
            listener_ = audio::RequestListener::Open(listenerError_);
            if (!listener_) {
                err << "zentrel-sim: " << scenario_.file << ":" << e.line << ": " << listenerError_
                    << "\n";
                return false;
            }
        }
        recordings_[e.file] = std::move(r);
    }
    return true;
}

// ---- the timetable's events --------------------------------------------------------------------

zsim::Vessel* ScenarioRun::EventVessel(const std::string& name) {
    return built_.FindVessel(name);
}

void ScenarioRun::EventCreate(const ScenarioVessel& spec) {
    CreateVessel(spec);
}

void ScenarioRun::EventAccelerate(double factor) {
    // As the simulator with a fixed step: the step grows with the acceleration, and the modules
    // hear of the new factor.
    sim_->SetStepLength(scenario_.settings.step * factor);
    sim_->SetTimeAcceleration(factor);
}

void ScenarioRun::EventOpen(zsim::Vessel& v, int display, const std::string& mode) {
    OpenDisplay(v, display, mode);
}

void ScenarioRun::EventClose(zsim::Vessel& v, int display) {
    CloseDisplay(v, display);
}

void ScenarioRun::EventKey(zsim::Vessel& v, int display, const std::string& key) {
    PressKey(v, display, key);
}

void ScenarioRun::EventButton(zsim::Vessel& v, int display, int button) {
    PressButton(v, display, button);
}

void ScenarioRun::EventFocus(zsim::Vessel& v) {
    SetFocus(v);
}

// Points at the driver's own targets, so what the caller changes counts from the next step on.
// Null if the vessel has no driver.
FlightTargets* ScenarioRun::EventTargets(zsim::Vessel& v) {
    FlightDriver* driver = Driver(v);
    return driver ? &driver->Targets() : nullptr;
}

// A seated pilot overwrites the driver's targets at its looks. Unless the new ones also become its
// cruise targets, they would be gone by the next look.
void ScenarioRun::EventTargetsGiven(zsim::Vessel& v) {
    FlightDriver* driver = Driver(v);
    AutoPilot* pilot = Pilot(v);
    if (driver && pilot)
        pilot->SetCruise(driver->Targets());
}

void ScenarioRun::EventPlace(zsim::Vessel& v, const ScenarioEvent& e) {
    const zsim::VesselState& st = v.State();
    if (!st.body)
        return;
    // Events give angles in degrees, the host keeps radians. A value the event leaves out stays as
    // the vessel has it.
    double lat = e.lat ? Radians(*e.lat) : st.lat;
    double lng = e.lng ? Radians(*e.lng) : st.lng;
    double alt = e.alt ? *e.alt : st.alt;
    // A landed vessel has to be lifted off before it is put above the ground. With an altitude of
    // 0 it is moved and keeps its landed status here.
    if (st.status == kFlightStatusLanded && alt > 0.0)
        v.LiftOff(alt);
    v.SetPosition(*st.body, lat, lng, alt);
    if (e.heading)
        v.SetHeading(Radians(*e.heading));
    if (e.speed)
        v.SetAirspeed(*e.speed);
    if (FlightDriver* driver = Driver(v)) {
        // Read back after the placing, so that the vessel holds its new heading, speed and
        // altitude; with the old targets it would start flying back toward them.
        driver->Targets() = {v.State().heading, v.State().airspeed, alt};
        if (AutoPilot* pilot = Pilot(v))
            pilot->SetCruise(driver->Targets());
    }
}

void ScenarioRun::EventPilot(zsim::Vessel& v, PilotMode mode) {
    SetPilot(v, mode == PilotMode::Auto);
}

void ScenarioRun::EventSnapshot(zsim::Vessel* only) {
    Snapshot(only);
}

void ScenarioRun::EventDelete(zsim::Vessel& v) {
    DeleteVessel(v);
}

void ScenarioRun::EventSay(zsim::Vessel& v, int display, const std::string& file) {
    // Found without a check, since ReadRecordings() loaded the files of the timetable's spoken
    // requests during Start().
    const Recording& r = recordings_[file];
    Say(v, display, r.samples, r.rate);
}

// Goes through the vessels in the order of their list and not through pilots_, which is keyed by
// address: that order could differ between two runs, and the transcript with it.
void ScenarioRun::LookAll() {
    for (zsim::Vessel* v : built_.vessels) {
        auto found = pilots_.find(v);
        if (found != pilots_.end())
            Look(*v, found->second);
    }
}

void ScenarioRun::Look(zsim::Vessel& vessel, PilotSlot& slot) {
    PilotDecision decision = slot.seat.Look(*world_, vessel);
    // The input is carried out before the targets are set, so the pilot's targets stand even if
    // the input leads to other ones.
    if (decision.input)
        RunInput(vessel, *decision.input);
    if (FlightDriver* driver = Driver(vessel))
        driver->Targets() = decision.targets;
    const char* phase = slot.seat.Pilot().PhaseName();
    // The addresses are compared first because that costs almost nothing. Only when they differ is
    // the text compared, so the same name at another address adds no second note.
    if (phase != slot.phaseName) {
        slot.phaseName = phase;
        if (slot.phase != phase) {
            slot.phase = phase;
            transcript_->Note(Time(), vessel.Name(), "pilot: " + slot.phase);
        }
    }
}

// The order matters: events due now come first, then the pilots' looks, then the step. A pilot
// thus sees what an event of the same moment changed, and the step flies toward the targets just
// decided. Returns false once the run is over or if it was not started.
bool ScenarioRun::Advance() {
    if (!started_ || over_)
        return false;
    if (StopSignal() != 0)
        Stop("stopped");
    const double t = Time();
    RunDueEvents(t, sim_->StepLength(), end_);
    if (t + kEpsilon >= nextLook_) {
        LookAll();
        // Counted from this look and not from the one planned, so missed looks are not made up
        // for. A step of 0.05 gives a look at every second step, and a step of 1 gives one look
        // per step.
        nextLook_ = t + kLookInterval;
    }
    if (t + kEpsilon >= end_) {
        // "until" is given as the reason only if it shortened the run; equal to the duration or
        // beyond it, the reason is "duration".
        Stop(options_.until && end_ == *options_.until && end_ < scenario_.settings.duration
                 ? "until"
                 : "duration");
    }
    // Asked again because an event or the end may have stopped the run just now. Another step
    // would carry the clock past the time the run ends at.
    if (!over_) {
        sim_->Step();
        Observe();
    }
    FlushHuman();
    CheckTranscript();
    DrawProgress(false);
    return !over_;
}

// Ends the run early once the seated pilots are all done. A run without pilots goes on to its end
// time, and a pilot that the timetable has yet to bring keeps the run going.
void ScenarioRun::Observe() {
    if (pilots_.empty() || !options_.pilotsEndRun)
        return;
    for (const auto& [vessel, slot] : pilots_)
        if (!slot.seat.Pilot().Done())
            return;
    if (AutoPilotStillToCome())
        return;
    Stop("every automatic pilot is done");
}

void ScenarioRun::Stop(const std::string& reason) {
    // The first reason stands: a later call, such as the one in Finish(), cannot replace it.
    if (over_)
        return;
    over_ = true;
    endReason_ = reason;
}

void ScenarioRun::Snapshot(const zsim::Vessel* only) {
    if (options_.screens.empty())
        return;
    for (zsim::Vessel* v : built_.vessels) {
        if (only && only != v)
            continue;
        for (int i = 0; i < 2; ++i) {
            zsim::Display& d = v->GetDisplay(i);
            if (!d.IsOpen())
                continue;
            ScreenImage screen = CaptureDisplay(d);
            // Vessel "Alpha 1", display 0, at 60 s gives "Alpha_1-1-60", to which ".png" and
            // ".txt" are added.
            std::string stem =
                (fs::path(options_.screens) /
                 (FileSafe(v->Name()) + "-" + std::to_string(i + 1) + "-" + SecondsText(Time())))
                    .string();
            // A picture that fails is reported and the text is still tried, so one failure does
            // not cost both.
            if (renderer_ && !renderer_->WritePng(screen, stem + ".png"))
                ReportWriteFailure(renderer_->Error());
            OutputFile text;
            const bool opened = text.Open(stem + ".txt");
            if (opened)
                text << ScreenText(screen);
            // Judged at closing, since buffered output may not show a write error before then. A
            // file that could not be opened ends up here too, so both cases share one message.
            if (!text.Close()) {
                std::error_code ignored;
                if (opened)
                    fs::remove(stem + ".txt", ignored);  // a screen cut short is no screen
                ReportWriteFailure("cannot write " + stem + ".txt: " + text.Reason());
            }
        }
    }
}

// The run goes on after this; writeFailed_ turns into exit code 1 in Run(). The escape sequence
// returns to the start of the line and erases it, or the message would be appended to the progress
// line.
void ScenarioRun::ReportWriteFailure(const std::string& what) {
    writeFailed_ = true;
    std::ostream& err = options_.err ? *options_.err : std::cerr;
    if (progressShown_)
        err << "\r\033[K";
    progressShown_ = false;
    err << "zentrel-sim: " << what << "\n" << std::flush;
}

// A transcript that has lost a line records nothing trustworthy after it: the run stops there,
// and says that the file is incomplete.
void ScenarioRun::CheckTranscript() {
    // Reported once. The check runs after each step and again after the file is closed.
    if (transcriptReported_ || json_.Error() == 0)
        return;
    transcriptReported_ = true;
    ReportWriteFailure("cannot write the transcript " + options_.transcript + ": " +
                       json_.Reason() + "; what it holds is incomplete");
    Stop("stopped");
}

// Passes on complete lines and holds back an unfinished one: "a\nb" delivers "a" and keeps "b",
// and a following "c\n" then delivers "bc". Lines go both to lines_, for TakeLines(), and to the
// output stream if there is one.
void ScenarioRun::FlushHuman() {
    std::string text = human_.str();
    if (text.empty())
        return;
    human_.str({});
    human_.clear();
    text = pendingHuman_ + text;
    size_t end = text.rfind('\n');
    pendingHuman_ = end == std::string::npos ? text : text.substr(end + 1);
    if (end == std::string::npos)
        return;
    std::string complete = text.substr(0, end + 1);
    size_t start = 0;
    while (start < complete.size()) {
        size_t nl = complete.find('\n', start);
        lines_.push_back(complete.substr(start, nl - start));
        start = nl + 1;
    }
    // Keeps memory bounded when nobody takes the lines: at 2001 the oldest are dropped and the
    // newest 1000 stay.
    if (lines_.size() > 2000)
        lines_.erase(lines_.begin(), lines_.end() - 1000);
    if (options_.out) {
        // The progress line is erased before the text is written and drawn again below it, so the
        // two do not mix on a terminal.
        if (progressShown_ && options_.err) {
            *options_.err << "\r\033[K" << std::flush;
            progressShown_ = false;
        }
        *options_.out << complete << std::flush;
        DrawProgress(true);
    }
}

void ScenarioRun::DrawProgress(bool force) {
    if (!options_.progress || !options_.err || !started_)
        return;
    double now = WallSeconds();
    if (now - wallStart_ < 1.0)
        return;  // short runs need no progress line
    // At most four updates a second. A forced call skips this limit, because the line was just
    // erased, but not the conditions around it.
    if (!force && now - lastProgress_ < 0.25)
        return;
    if (over_)
        return;
    lastProgress_ = now;
    char line[160];
    // The lower bound on end_ prevents a division by zero in a scenario of no duration.
    std::snprintf(line, sizeof line, "\r\033[K  %s  %3.0f%%  %lld steps  %.0f s wall",
                  Transcript::Clock(Time()).c_str(), 100.0 * Time() / std::max(end_, 1e-9), Steps(),
                  now - wallStart_);
    *options_.err << line << std::flush;
    progressShown_ = true;
}

// The swap leaves lines_ empty, so a line is handed out once.
std::vector<std::string> ScenarioRun::TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

void ScenarioRun::Finish() {
    if (finished_)
        return;
    finished_ = true;
    if (started_) {
        if (!over_)
            Stop("stopped");
        // Taken while the displays are still open; further down they are closed, and there would
        // be nothing left to capture.
        Snapshot(nullptr);
        transcript_->End(Time(), Steps(), WallSeconds() - wallStart_, endReason_);
    }
    // The module has to let go of sink_ before the run is taken apart. What it does while the
    // displays close is therefore no longer reported to this run.
    if (plugin_)
        plugin_->SetDiagnostics(nullptr);
    Disconnect();
    if (ownHost_) {
        // The modules released, the working directory restored, a temporary root removed.
        ownHost_->Shutdown();
    } else if (sim_) {
        // The module stays loaded for the next scenario; this session ends as the simulator
        // ends one: displays, then the render viewport.
        sim_->CloseAllDisplays();
        sim_->CloseViewport();
    }
    if (progressShown_ && options_.err)
        *options_.err << "\r\033[K" << std::flush;
    progressShown_ = false;
    FlushHuman();
    // A last line without a line break would otherwise stay held back, as FlushHuman() passes on
    // complete lines alone.
    if (!pendingHuman_.empty() && options_.out)
        *options_.out << pendingHuman_ << "\n";
    pendingHuman_.clear();
    if (json_.IsOpen()) {
        // Closing can bring out an error that buffering had hidden, so the check is made once
        // more. For a started run its Stop() no longer changes anything, but the failure still
        // reaches the exit code.
        json_.Close();
        CheckTranscript();
    }
    if (options_.out && !options_.out->flush()) {
        ReportWriteFailure("cannot write the dialogue to standard output" +
                           std::string(errno != 0 ? ": " : "") +
                           (errno != 0 ? std::strerror(errno) : ""));
    }
    if (radio_ && started_) {
        // The run is over: the speech is made now, off the simulation's clock.
        std::string reason;
        if (!radio_->Write(reason))
            ReportWriteFailure(reason);
    }
    radio_.reset();
}

int ScenarioRun::Run() {
    // A run that cannot start was given a root, module or output path it cannot use: bad input,
    // like a bad scenario.
    if (!Start()) {
        // Even a failed start may have prepared a root or loaded the module, and Finish() releases
        // them. With started_ false it takes no snapshot and writes no end record.
        Finish();
        return 2;
    }
    while (Advance()) {
    }
    Finish();
    // The shell's convention for a program ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
    // 15, gives 143. This goes before the 1 for a failed write.
    if (StopSignal() != 0)
        return 128 + StopSignal();
    return writeFailed_ ? 1 : 0;
}

}  // namespace zsim
