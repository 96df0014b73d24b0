// One run of a scenario in the stand-in host with the real modules: the world built from the
// scenario, the display module loaded from the simulator root as the simulator loads it, the
// timetable of events, the automatic pilots, the flight model, and the transcript and screens
// written as the run goes.
//
// One iteration (Advance), in this order:
//   1. the scenario's events that are due (time at or before now) happen, in timetable order;
//   2. every automatic pilot that is due for a look reads its instruments, annotation and
//      displays and may press one key or button; its flight targets go to its vessel;
//   3. one simulation step (vessels move, the modules step, displays redraw);
//   4. what the step changed is written to the transcript (transmissions and state changes are
//      reported by the module during the step itself).
// The run is over at the scenario's duration, at --until, or when every automatic pilot is done
// (unless the options keep it alive for people still flying, as `serve` does).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "library/util/Diagnostics.h"
#include "sim/audio/PilotRequests.h"
#include "sim/audio/RadioRecorder.h"
#include "sim/host/Simulation.h"
#include "sim/host/World.h"
#include "sim/output/OutputFile.h"
#include "sim/output/PngRenderer.h"
#include "sim/output/Transcript.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/run/FlightDriver.h"
#include "sim/run/PilotSeat.h"
#include "sim/run/ScenarioWorld.h"
#include "sim/run/ScreenCapture.h"
#include "sim/run/SessionHost.h"
#include "sim/scenario/Scenario.h"
#include "sim/scenario/ScenarioEventHost.h"

namespace zsim {

struct RunOptions {
    std::string root;         // the simulator root
    std::string buildRoot;    // the build's root: its Modules/ serve a root that has none
    std::string transcript;   // JSON Lines file, empty for none
    bool annotations = true;  // annotation events in the transcript
    std::string screens;      // directory for pictures, empty for none
    std::string audio;        // WAV file of the radio (sim/audio/RadioRecorder.h), empty for none
    std::string audioListen;  // with audio: only what this vessel's radios heard
    std::optional<double> until;
    std::optional<std::uint64_t> seed;
    std::ostream* out = nullptr;  // the dialogue for people; null for none
    std::ostream* err = nullptr;  // problems, and the progress line
    bool verbose = false;
    bool progress = false;     // a progress line on `err` (when it is a terminal)
    bool pilotsEndRun = true;  // the run ends once every automatic pilot is done
    // Shared with the other runs of this process (sim/run/SessionHost.h); null: the run has a
    // host of its own and releases the modules at its end.
    SessionHost* host = nullptr;
};

// `path` made absolute against the current working folder and normalised; "" stays "".
std::string Absolute(const std::string& path);

// SIGINT, SIGTERM and SIGPIPE end a run at its next step as if it had been stopped, so that it
// finishes its transcript and removes the temporary root it made. StopSignal() is the signal
// caught, 0 before any; a run asks it between steps, and asking tells the handler that the run
// has seen it. A run that does not ask within a few seconds of the signal is held somewhere it
// cannot see it, and the signal then ends the process as it ends any program (not on Windows).
void CatchStopSignals();
int StopSignal();

class ScenarioRun : private ScenarioEventHost<zsim::Vessel> {
public:
    ScenarioRun(Scenario scenario, RunOptions options);
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Builds the world, loads the display module (unless the shared host has it loaded) and
    // opens the viewport. False, with the reason on `err`, when the root or the module is not
    // usable.
    bool Start();
    // One iteration (see above); false once the run is over.
    bool Advance();
    // The end: final screens, the end record, the modules released (with a shared host: the
    // displays and the viewport closed). Safe to call twice.
    void Finish();
    // Start, Advance to the end, Finish: the process exit code (2: the run could not start,
    // 1: an output could not be written completely, the radio's audio included, 128 + N: stopped
    // by signal N).
    int Run();
    // An output (transcript, screen, standard output) could not be written completely; each
    // failure was reported on `err` with its reason.
    bool WriteFailed() const { return writeFailed_; }

    bool Over() const { return over_; }
    const std::string& EndReason() const { return endReason_; }
    double Time() const;
    long long Steps() const;

    // ---- for interactive play -------------------------------------------------------------
    zsim::Simulation& Sim() { return *sim_; }
    zsim::World& World() { return *world_; }
    const ScenarioWorld& Built() const { return built_; }
    const Scenario& GetScenario() const { return scenario_; }
    FlightDriver* Driver(const zsim::Vessel& vessel);
    AutoPilot* Pilot(const zsim::Vessel& vessel);
    void SetPilot(zsim::Vessel& vessel, bool on);
    // Input as a person gives it, recorded in the transcript.
    bool OpenDisplay(zsim::Vessel& vessel, int display, const std::string& mode);
    void CloseDisplay(zsim::Vessel& vessel, int display);
    bool PressKey(zsim::Vessel& vessel, int display, const std::string& key);
    bool PressButton(zsim::Vessel& vessel, int display, int button);
    bool SetFocus(zsim::Vessel& vessel);
    // The pilot speaks a request into the radio (mono 16-bit samples at `rate` Hz): it is
    // recognised against what the vessel's Traffic Control main page on `display` offers now,
    // and the matching command's button is pressed; nothing is pressed when nothing matched.
    // What was heard and done is recorded. The recogniser is loaded on the first request.
    audio::Understood Say(zsim::Vessel& vessel, int display,
                          const std::vector<std::int16_t>& samples, int rate);
    // What the pilot may ask for now by voice: the names of this world, the controller and the
    // selected base the main page on `display` shows, the codes on its command buttons.
    audio::PilotSituation SituationOf(zsim::Vessel& vessel, int display);
    // A vessel joins the run (with its driver, and its automatic pilot if it has one), or is
    // deleted as the simulator deletes one; both are recorded.
    zsim::Vessel& CreateVessel(const ScenarioVessel& spec);
    void DeleteVessel(zsim::Vessel& vessel);
    // Writes every open display's picture and text for the current time.
    void Snapshot(const zsim::Vessel* only = nullptr);
    // Human transcript lines written since the last call (for a terminal panel).
    std::vector<std::string> TakeLines();
    // Ends the run at the next Advance.
    void Stop(const std::string& reason);
    // The channel the vessel's COM1 (radio 1) or COM2 is tuned to, as the display module last
    // reported it; nullopt before its radios were first tuned.
    std::optional<int> ComChannel(const zsim::Vessel& vessel, int radio) const;
    // Called on the simulation thread with every transmission, after the transcript has it;
    // null for none.
    void SetTransmissionObserver(std::function<void(double t, const TxRecord& tx)> observer) {
        txObserver_ = std::move(observer);
    }

private:
    struct PilotSlot {
        explicit PilotSlot(std::unique_ptr<AutoPilot> pilot) : seat(std::move(pilot)) {}
        PilotSeat seat;
        std::string phase;
        // The name PhaseName gave for `phase`: the same pointer is the same name, so most looks
        // compare no text.
        const char* phaseName = nullptr;
    };

    // The timetable's events (sim/scenario/ScenarioEventHost.h), on the vessels of the world.
    zsim::Vessel* EventVessel(const std::string& name) override;
    void EventCreate(const ScenarioVessel& spec) override;
    void EventAccelerate(double factor) override;
    void EventOpen(zsim::Vessel& v, int display, const std::string& mode) override;
    void EventClose(zsim::Vessel& v, int display) override;
    void EventKey(zsim::Vessel& v, int display, const std::string& key) override;
    void EventButton(zsim::Vessel& v, int display, int button) override;
    void EventFocus(zsim::Vessel& v) override;
    FlightTargets* EventTargets(zsim::Vessel& v) override;
    void EventTargetsGiven(zsim::Vessel& v) override;
    void EventPlace(zsim::Vessel& v, const ScenarioEvent& e) override;
    void EventPilot(zsim::Vessel& v, PilotMode mode) override;
    void EventSnapshot(zsim::Vessel* only) override;
    void EventDelete(zsim::Vessel& v) override;
    void EventSay(zsim::Vessel& v, int display, const std::string& file) override;
    // Reads the recordings of the "say" events and loads the recogniser for them; false, with
    // the event's place and the reason on `err`, when one cannot be read.
    bool ReadRecordings(std::ostream& err);
    void SetUpDriver(zsim::Vessel& vessel);
    void LookAll();
    void Look(zsim::Vessel& vessel, PilotSlot& slot);
    void Observe();
    void FlushHuman();
    void DrawProgress(bool force);
    void ReportWriteFailure(const std::string& what);
    void CheckTranscript();
    bool OpenOutputs(std::ostream& err);
    bool Abandon();  // a start that failed: what OpenOutputs made is removed; false
    void Connect();
    void Disconnect();

    static void OnTransmission(void* context, const ZentrelTransmission* event);
    static void OnStateChanged(void* context, const ZentrelStateChange* event);
    static void OnRadioTuned(void* context, const ZentrelRadioTuned* event);

    Scenario scenario_;
    RunOptions options_;
    std::unique_ptr<SessionHost> ownHost_;  // none with a shared host
    SessionHost* host_ = nullptr;           // ownHost_ or the shared one
    std::unique_ptr<zsim::World> world_;
    zsim::Simulation* sim_ = nullptr;  // the host's
    ScenarioWorld built_;
    zsim::Plugin* plugin_ = nullptr;
    ZentrelDiagnostics sink_{};
    OutputFile json_;
    std::ostringstream human_;
    std::string pendingHuman_;
    std::vector<std::string> lines_;
    std::unique_ptr<Transcript> transcript_;
    std::function<void(double, const TxRecord&)> txObserver_;
    // Records every transmission during the run and speaks them after it (null without audio).
    std::unique_ptr<audio::RadioRecorder> radio_;
    std::unique_ptr<audio::RequestListener> listener_;  // for spoken requests; null until one
    std::string listenerError_;                         // why it could not be loaded
    // The recordings of the timetable's "say" events, read before the run starts, by file.
    struct Recording {
        std::vector<std::int16_t> samples;
        int rate = 0;
    };
    std::map<std::string, Recording> recordings_;
    std::unique_ptr<PngRenderer> renderer_;
    struct Made {
        bool screens = false;
        bool transcript = false;
        bool audio = false;
    } made_;  // by OpenOutputs: what did not exist before
    std::map<const zsim::Vessel*, FlightDriver*> drivers_;
    std::map<const zsim::Vessel*, PilotSlot> pilots_;
    // COM1 and COM2 channels by vessel name, -1 while not yet tuned.
    std::map<std::string, std::array<int, 2>> coms_;
    std::vector<Subscription> subscriptions_;  // to the world's signals, while the run is on
    double nextLook_ = 0.0;
    double end_ = 0.0;
    bool started_ = false;
    bool finished_ = false;
    bool over_ = false;
    bool hadPilots_ = false;
    bool writeFailed_ = false;
    bool transcriptReported_ = false;
    std::string endReason_;
    double wallStart_ = 0.0;
    double lastProgress_ = -1.0;
    bool progressShown_ = false;
};

}  // namespace zsim
