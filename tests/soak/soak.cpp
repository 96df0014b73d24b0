// The soak run: a day of simulation time with 50 vessels under automatic pilots, each cycling
// between four bases (depart, fly, approach, land on the pad the tower gives, sign off with
// ground, depart for the next base), with both real modules loaded as zentrel-sim loads them.
// Meant for the sanitizer build, where any report ends the program; it is not part of ctest.
//
//   cmake -S . -B build-sanitize -G Ninja -DZENTREL_SANITIZE=ON
//   cmake --build build-sanitize --target zentrel_pilot_soak
//   export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
//   export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
//   build-sanitize/bin/zentrel_pilot_soak [--hours 24] [--vessels 50] [--transcript FILE]
//                                         [--step S] [--chaos] [--seed N] [--session-hours H]
//                                         [--build-root DIR]   (the build's root/, by default)
//
// What it checks, besides the sanitizers: every vessel keeps completing its dialogue. It counts
// the landings on pads and the completed legs (landed at the destination and signed off) per
// vessel and fails when a vessel completed none, or went longer than --max-gap hours (default 2)
// without completing a leg (or through a whole session at least that long), or when the memory in
// use kept growing through the second half of the run. Exit status 0 when all is well, 1 otherwise.
//
// --chaos adds, at moments drawn from --seed, what the simulator does to a module at any time:
// vessels deleted (the focus vessel, one standing on a pad, one on its final approach or landing,
// one selected on another's ship page, or any) and new ones created under a fresh automatic
// pilot; four bystander vessels without pilots whose displays are opened, closed and fed random
// keys and buttons on every page; focus changes; and every --session-hours (default 3) a new
// session in the same process (the world replaced, every vessel back on its home pad). A vessel
// counts from its creation or the session's start; a deleted one leaves the table.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sim/host/Display.h"
#include "sim/host/Vessel.h"
#include "sim/output/Screen.h"
#include "sim/pilot/AutoPilot.h"
#include "sim/run/FlightDriver.h"
#include "sim/run/PilotSeat.h"
#include "sim/run/ScenarioRun.h"
#include "sim/run/ScreenCapture.h"
#include "sim/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim;

struct Options {
    double hours = 24.0;
    int vessels = 50;
    double maxGapHours = 2.0;
    std::string transcript;
    double step = 0.05;
    bool chaos = false;
    unsigned seed = 24;
    double sessionHours = 3.0;
    std::string buildRoot = ZENTREL_ROOT_DIR;  // where the modules are
};

// The bystanders of a chaos run: no pilot, their displays are the chaos's to play with.
constexpr int kBystanders = 4;

struct SoakBase {
    const char* name;
    double lat;
    double lng;
    const char* tower;
    const char* ground;
};

// Four bases 50 to 150 km apart, each with sixteen pads (a 4 x 4 grid, 100 m apart), so the 50
// vessels never wait for a pad for long.
constexpr SoakBase kBases[] = {
    {"Alpha", 28.500, -80.600, "118.00", "121.90"},
    {"Bravo", 28.950, -80.050, "119.50", "122.30"},
    {"Charlie", 29.300, -80.900, "120.10", "122.70"},
    {"Delta", 27.900, -80.300, "120.70", "121.70"},
};
constexpr int kPadsPerBase = 16;
constexpr int kBaseCount = 4;
constexpr double kHandoverWait = 15.0;  // s

Scenario BuildScenario(const Options& o) {
    Scenario s;
    s.file = "soak";
    s.settings.step = o.step;
    s.settings.duration = o.hours * 3600.0;
    s.settings.seed = 24;
    s.bodies = {{"Earth", 6371000.0, {0, 0, 0}, 0}};
    int ils = 0;
    for (const SoakBase& b : kBases) {
        ScenarioBase base;
        base.name = b.name;
        base.body = "Earth";
        base.lat = b.lat;
        base.lng = b.lng;
        for (int p = 0; p < kPadsPerBase; ++p) {
            ScenarioPad pad;
            pad.north = 100.0 * (p / 4);
            pad.east = 100.0 * (p % 4);
            pad.ils = 108.10 + 0.05 * ils++;
            base.pads.push_back(pad);
        }
        s.bases.push_back(base);
    }
    // Every vessel starts on a pad; vessel i stands at base i mod 4 and flies to the next base.
    for (int i = 0; i < o.vessels; ++i) {
        ScenarioVessel v;
        char name[16];
        std::snprintf(name, sizeof name, "SK-%02d", i + 1);
        v.name = name;
        v.className = "DeltaGlider";
        v.body = "Earth";
        v.landed = ScenarioLanding{kBases[i % kBaseCount].name, 1 + i / kBaseCount};
        v.nav = 2;
        v.transponder = 112.00 + 0.05 * i;
        v.line = i + 1;
        s.vessels.push_back(v);
    }
    // Bystanders stand on the last pads of the bases, well away from the pilots' first pads.
    for (int i = 0; o.chaos && i < kBystanders; ++i) {
        ScenarioVessel v;
        v.name = "BY-" + std::to_string(i + 1);
        v.className = "ShuttleA";
        v.body = "Earth";
        v.landed = ScenarioLanding{kBases[i % kBaseCount].name, kPadsPerBase};
        v.transponder = 113.50 + 0.05 * i;
        v.docks = {114.50 + 0.05 * i, 0.0};
        v.line = o.vessels + i + 1;
        s.vessels.push_back(v);
    }
    return s;
}

// The traffic configuration of the four bases, in a root of configuration only (zentrel-sim
// serves it with the build's modules).
std::string WriteRoot() {
    std::string dir = (fs::temp_directory_path() / "zentrel-soak-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        return "";
    }
    const fs::path traffic = fs::path(dir) / "Config" / "Earth" / "Traffic";
    fs::create_directories(traffic);
    std::ofstream(traffic / "Planet.trf") << "BEGIN_INFO\nPLN 121.50\nEND_INFO\n";
    for (const SoakBase& b : kBases) {
        std::ofstream(traffic / (std::string(b.name) + ".trf"))
            << "BEGIN_INFO\nBASE " << b.name << "\nTWR " << b.tower << "\nGND " << b.ground
            << "\nEND_INFO\n";
    }
    return dir;
}

long ResidentKB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One vessel's pilot and what it achieved.
struct Pilot {
    zsim::Vessel* vessel = nullptr;
    int home = 0;                      // index of the base it stands on at the start
    int leg = 0;                       // legs begun; the destination of leg n is base home + n + 1
    std::unique_ptr<PilotSeat> pilot;  // the vessel's automatic pilot at its controls
    int landings = 0;
    int legsDone = 0;
    double lastDone = 0.0;
    double longestGap = 0.0;
    bool handingOver = false;  // the leg is done, the next pilot not yet seated
    std::string phase;
    std::string name;
};

// What the chaos did, for the report.
struct ChaosCount {
    int deleted = 0;
    int created = 0;
    int sessions = 1;
    int inputs = 0;
    int displays = 0;
    int focus = 0;
    std::map<std::string, int> deletedAs;  // situation -> count
};

class Soak {
public:
    // `since`: the simulation time (over all sessions) at which the pilots take their seats.
    Soak(ScenarioRun& run, int vessels, double since) : run_(run) {
        for (int i = 0; i < vessels; ++i) {
            Pilot p;
            p.vessel = run.Built().vessels[static_cast<std::size_t>(i)];
            p.name = p.vessel->Name();
            p.home = i % kBaseCount;
            p.lastDone = since;
            pilots_.push_back(std::move(p));
        }
        for (Pilot& p : pilots_) {
            NextLeg(p);
        }
        landed_ =
            run.World().flightStatusChanged.Connect([this](const zsim::Vessel& v, int, int status) {
                if (status != kFlightStatusLanded) {
                    return;
                }
                for (Pilot& p : pilots_) {
                    if (p.vessel == &v) {
                        ++p.landings;
                    }
                }
            });
    }
    ~Soak() { run_.World().flightStatusChanged.Disconnect(landed_); }

    // The pilots look a few times a second, as zentrel-sim's do. `now` counts over all sessions.
    void Look(double now) {
        for (Pilot& p : pilots_) {
            if (p.handingOver) {
                // The ground's last list (the COM change) arrives a moment after the sign-off.
                if (TakeComChange(p) || now - p.lastDone > kHandoverWait) {
                    p.handingOver = false;
                    NextLeg(p);
                }
                continue;
            }
            if (p.pilot->Pilot().Done()) {
                ++p.legsDone;
                p.longestGap = std::max(p.longestGap, now - p.lastDone);
                p.lastDone = now;
                p.handingOver = true;
                continue;
            }
            LookOnce(p);
        }
    }

    std::vector<Pilot>& Pilots() { return pilots_; }

    // A pilot for a vessel created in the run, heading for base `destination` (an index).
    void Seat(zsim::Vessel& vessel, int destination, double now) {
        Pilot p;
        p.vessel = &vessel;
        p.name = vessel.Name();
        p.home = (destination + kBaseCount - 1) % kBaseCount;
        p.lastDone = now;
        NextLeg(p);
        pilots_.push_back(std::move(p));
    }

    // The pilot leaves with its vessel; what it achieved goes to `retired`.
    void Unseat(const zsim::Vessel& vessel, std::vector<Pilot>& retired) {
        for (auto it = pilots_.begin(); it != pilots_.end(); ++it) {
            if (it->vessel == &vessel) {
                it->pilot.reset();
                it->vessel = nullptr;
                retired.push_back(std::move(*it));
                pilots_.erase(it);
                return;
            }
        }
    }

private:
    void NextLeg(Pilot& p) {
        const char* destination = kBases[(p.home + p.leg + 1) % kBaseCount].name;
        ++p.leg;
        FlightDriver* driver = run_.Driver(*p.vessel);
        p.pilot = std::make_unique<PilotSeat>(std::make_unique<AutoPilot>(
            p.vessel->Name(), std::string(destination), run_.Built().chart,
            driver ? driver->Targets() : FlightTargets{}));
    }

    // A finished pilot leaves the vessel signed off from ground, which offers the change of COM
    // to the tower and the contact with it. A fresh pilot only knows how to start from a
    // display offering the contact on the tower's own frequency, so the change is taken for it,
    // as the pilot handing over would.
    bool TakeComChange(Pilot& p) {
        zsim::Display& d = p.vessel->GetDisplay(0);
        if (!d.IsOpen()) {
            return false;
        }
        const auto& labels = d.ButtonLabels();
        for (int command = 0; command < 6; ++command) {
            if (labels[static_cast<std::size_t>(6 + command)] == "SCOM") {
                return run_.PressKey(*p.vessel, 1,
                                     std::string(1, static_cast<char>('1' + command)));
            }
        }
        return false;
    }

    // What ScenarioRun does for its own pilots: the seat's look at the instruments, the
    // annotation and the displays, then one input and the flight targets out.
    void LookOnce(Pilot& p) {
        zsim::Vessel& vessel = *p.vessel;
        PilotDecision decision = p.pilot->Look(run_.World(), vessel);
        if (decision.input) {
            const PilotInput& in = *decision.input;
            switch (in.kind) {
                case PilotInput::Kind::Open:
                    run_.OpenDisplay(vessel, in.display, in.mode);
                    break;
                case PilotInput::Kind::Key:
                    run_.PressKey(vessel, in.display, in.key);
                    break;
                case PilotInput::Kind::Button:
                    run_.PressButton(vessel, in.display, in.button);
                    break;
            }
        }
        if (FlightDriver* driver = run_.Driver(vessel)) {
            driver->Targets() = decision.targets;
        }
        p.phase = p.pilot->Pilot().PhaseName();
    }

    ScenarioRun& run_;
    std::vector<Pilot> pilots_;
    std::size_t landed_ = 0;
};

// The chaos of a --chaos run, one action at a time.
class Chaos {
public:
    Chaos(ScenarioRun& run, Soak& soak, std::mt19937& random, ChaosCount& count,
          std::vector<Pilot>& retired, std::deque<ScenarioVessel>& specs, int& serial)
        : run_(run),
          soak_(soak),
          random_(random),
          count_(count),
          retired_(retired),
          specs_(specs),
          serial_(serial) {}

    void Act(double now) {
        const int roll = Uniform(0, 99);
        if (roll < 25) {
            DeleteAndReplace(now);
        } else if (roll < 65) {
            Fiddle();
        } else if (roll < 75) {
            ToggleDisplay();
        } else if (roll < 85) {
            ChangeFocus();
        } else {
            SelectOnShipPage();
        }
    }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    template <typename T>
    T* Any(const std::vector<T*>& items) {
        return items.empty() ? nullptr
                             : items[static_cast<std::size_t>(
                                   Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    std::vector<zsim::Vessel*> Bystanders() const {
        std::vector<zsim::Vessel*> found;
        for (zsim::Vessel* v : run_.Built().vessels)
            if (v->Name().rfind("BY-", 0) == 0)
                found.push_back(v);
        return found;
    }

    Pilot* PilotOf(const zsim::Vessel* v) {
        for (Pilot& p : soak_.Pilots())
            if (p.vessel == v)
                return &p;
        return nullptr;
    }

    // The victim of the next deletion, by turns in each situation that matters (any vessel when
    // none is in it right now).
    zsim::Vessel* Victim(std::string& situation) {
        static const char* const kSituations[] = {"focus", "on a pad", "landing", "selected",
                                                  "any"};
        situation = kSituations[turn_++ % 5];
        std::vector<zsim::Vessel*> candidates;
        for (zsim::Vessel* v : run_.Built().vessels) {
            const Pilot* p = PilotOf(v);
            const std::string phase = p != nullptr && p->pilot ? p->pilot->Pilot().PhaseName() : "";
            const bool fits = situation == "focus" ? run_.World().Focus() == v
                              : situation == "on a pad"
                                  ? v->State().status == kFlightStatusLanded && v->State().pad >= 0
                              : situation == "landing"
                                  ? phase == "final" || phase == "over pad" || phase == "landing"
                              : situation == "selected" ? selected_.count(v->Name()) != 0
                                                        : true;
            if (fits)
                candidates.push_back(v);
        }
        if (candidates.empty()) {
            situation = "any";
            candidates = run_.Built().vessels;
        }
        return Any(candidates);
    }

    void DeleteAndReplace(double now) {
        std::string situation;
        zsim::Vessel* victim = Victim(situation);
        if (victim == nullptr)
            return;
        const bool bystander = victim->Name().rfind("BY-", 0) == 0;
        selected_.erase(victim->Name());
        soak_.Unseat(*victim, retired_);
        run_.DeleteVessel(*victim);
        ++count_.deleted;
        ++count_.deletedAs[situation];

        // Its replacement: a bystander on a base's last pad, or a pilot 30 km west of a base.
        const int base = Uniform(0, kBaseCount - 1);
        ScenarioVessel& spec = specs_.emplace_back();
        spec.className = bystander ? "ShuttleA" : "DeltaGlider";
        spec.body = "Earth";
        spec.transponder = 112.00 + 0.05 * Uniform(0, 200);
        if (bystander) {
            spec.name = "BY-" + std::to_string(100 + serial_++);
            spec.landed = ScenarioLanding{kBases[base].name, kPadsPerBase};
        } else {
            spec.name = "SK-" + std::to_string(100 + serial_++);
            spec.lat = kBases[base].lat;
            spec.lng = kBases[base].lng - 0.3;
            spec.alt = 2000.0;
            spec.heading = 90.0;
            spec.speed = 150.0;
        }
        zsim::Vessel& created = run_.CreateVessel(spec);
        if (!bystander)
            soak_.Seat(created, base, now);
        ++count_.created;
    }

    // A random key or button on an open display of a bystander, opening one first if none is.
    void Fiddle() {
        zsim::Vessel* v = Any(Bystanders());
        if (v == nullptr)
            return;
        const int display = Uniform(1, 2);
        if (!v->GetDisplay(display - 1).IsOpen()) {
            run_.OpenDisplay(*v, display, Uniform(0, 3) == 0 ? "Comms Radio" : "Traffic Control");
            ++count_.displays;
            return;
        }
        static const char* const kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8",     "9",
                                            "A", "B", "C", "D", "E", "F", "H", "I", "L",     "M",
                                            "N", "P", "R", "S", "U", "X", ".", ",", "Return"};
        if (Uniform(0, 1) == 0)
            run_.PressKey(*v, display, kKeys[Uniform(0, std::size(kKeys) - 1)]);
        else
            run_.PressButton(*v, display, Uniform(0, 11));
        ++count_.inputs;
    }

    // A bystander's display, or a pilot's second one (the pilot reads only its first), opens in
    // a random mode or closes.
    void ToggleDisplay() {
        std::vector<zsim::Vessel*> all = run_.Built().vessels;
        zsim::Vessel* v = Any(all);
        if (v == nullptr)
            return;
        const bool bystander = v->Name().rfind("BY-", 0) == 0;
        const int display = bystander ? Uniform(1, 2) : 2;
        if (v->GetDisplay(display - 1).IsOpen())
            run_.CloseDisplay(*v, display);
        else
            run_.OpenDisplay(*v, display, Uniform(0, 1) == 0 ? "Comms Radio" : "Traffic Control");
        ++count_.displays;
    }

    void ChangeFocus() {
        if (zsim::Vessel* v = Any(run_.Built().vessels)) {
            run_.SetFocus(*v);
            ++count_.focus;
        }
    }

    // Main page, information, ship list, down a random number of lines, select: the vessel
    // selected is remembered for a later deletion.
    void SelectOnShipPage() {
        zsim::Vessel* v = Any(Bystanders());
        if (v == nullptr)
            return;
        if (!v->GetDisplay(0).IsOpen() || v->GetDisplay(0).ModeName() != "Traffic Control")
            run_.OpenDisplay(*v, 1, "Traffic Control");
        for (const char* key : {"M", "I", "S"})
            run_.PressKey(*v, 1, key);
        for (int i = Uniform(1, 4); i > 0; --i)
            run_.PressKey(*v, 1, ".");
        run_.PressKey(*v, 1, "Return");
        count_.inputs += 5;
        zsim::Display& d = v->GetDisplay(0);
        d.Redraw();
        const std::string text = ScreenText(CaptureDisplay(d));
        const std::string label = "Selected Vessel: ";
        const std::size_t at = text.find(label);
        if (at == std::string::npos)
            return;
        std::string name = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (!name.empty() && name != "None")
            selected_.insert(name);
    }

    ScenarioRun& run_;
    Soak& soak_;
    std::mt19937& random_;
    ChaosCount& count_;
    std::vector<Pilot>& retired_;
    std::deque<ScenarioVessel>& specs_;
    int& serial_;
    int turn_ = 0;
    std::set<std::string> selected_;
};

// A pilot that has had its seat longer than the gap allows without completing a leg since, or
// one that sat through a whole session at least that long without completing any: a session no
// longer than the gap cannot hold a longer gap, and a pilot stuck from its start would pass.
bool Stalled(const Pilot& p, double now, double maxGap, double sessionStart) {
    constexpr double kSlack = 1e-6;  // the session's clock is a sum of steps
    const bool wholeSession =
        p.lastDone <= sessionStart + kSlack && now - sessionStart >= maxGap - kSlack;
    return std::max(p.longestGap, now - p.lastDone) > maxGap || wholeSession;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--hours" && hasValue) {
            o.hours = std::atof(argv[++i]);
        } else if (arg == "--vessels" && hasValue) {
            o.vessels = std::atoi(argv[++i]);
        } else if (arg == "--max-gap" && hasValue) {
            o.maxGapHours = std::atof(argv[++i]);
        } else if (arg == "--transcript" && hasValue) {
            o.transcript = argv[++i];
        } else if (arg == "--step" && hasValue) {
            o.step = std::atof(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--session-hours" && hasValue) {
            o.sessionHours = std::atof(argv[++i]);
        } else if (arg == "--build-root" && hasValue) {
            o.buildRoot = argv[++i];
        } else if (arg == "--chaos") {
            o.chaos = true;
        } else {
            std::cerr << "usage: zentrel_pilot_soak [--hours H] [--vessels N] [--max-gap H] "
                         "[--transcript FILE] [--step S] [--chaos] [--seed N] "
                         "[--session-hours H] [--build-root DIR]\n";
            return false;
        }
    }
    const int pads = (kPadsPerBase - 1) * kBaseCount;  // the last pads are the bystanders'
    if (!(o.hours > 0.0) || o.vessels < 1 || o.vessels > pads || !(o.maxGapHours > 0.0) ||
        !(o.step > 0.0 && o.step <= 0.2) || !(o.sessionHours > 0.0)) {
        std::cerr << "zentrel_pilot_soak: hours, gap and session hours above 0, step above 0 and "
                     "at most 0.2 s, 1 to "
                  << pads << " vessels\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        return 2;
    }
    const std::string root = WriteRoot();
    if (root.empty()) {
        std::cerr << "zentrel_pilot_soak: cannot make a temporary root\n";
        return 1;
    }
    SessionHost host;
    RunOptions options;
    options.root = root;
    options.buildRoot = o.buildRoot;
    options.transcript = o.transcript;
    options.err = &std::cerr;
    options.host = &host;

    const double end = o.hours * 3600.0;
    const double sessionLength = o.chaos ? std::min(end, o.sessionHours * 3600.0) : end;
    const double maxGap = o.maxGapHours * 3600.0;
    std::mt19937 random(o.seed);
    ChaosCount chaos;
    std::vector<Pilot> retired;
    std::deque<ScenarioVessel> specs;  // of the vessels created; they outlive their runs
    int serial = 0;
    int stuck = 0;
    bool growing = false;
    long halfwayKB = 0;
    long peakKB = 0;
    long long steps = 0;
    double offset = 0.0;  // simulation time of the sessions before this one
    double nextReport = 3600.0;
    std::vector<std::string> stalled;

    while (offset < end) {
        Scenario scenario = BuildScenario(o);
        scenario.settings.duration = std::min(sessionLength, end - offset);
        ScenarioRun run(std::move(scenario), options);
        options.transcript.clear();  // the first session's only
        if (!run.Start()) {
            return 1;
        }
        const double sessionEnd = std::min(offset + sessionLength, end);
        {
            Soak soak(run, o.vessels, offset);
            Chaos chaosOf(run, soak, random, chaos, retired, specs, serial);
            double nextLook = 0.0;
            double nextChaos = 60.0;
            while (offset + run.Time() < sessionEnd - 1e-9) {
                const double now = offset + run.Time();
                if (run.Time() + 1e-9 >= nextLook) {
                    soak.Look(now);
                    nextLook = run.Time() + 0.1;
                }
                if (o.chaos && run.Time() + 1e-9 >= nextChaos) {
                    chaosOf.Act(now);
                    nextChaos =
                        run.Time() + std::uniform_real_distribution<double>(10.0, 180.0)(random);
                }
                if (!run.Advance()) {
                    break;
                }
                if (offset + run.Time() >= nextReport) {
                    int legs = 0;
                    for (const Pilot& p : soak.Pilots()) {
                        legs += p.legsDone;
                    }
                    for (const Pilot& p : retired) {
                        legs += p.legsDone;
                    }
                    const long kb = ResidentKB();
                    peakKB = std::max(peakKB, kb);
                    if (halfwayKB == 0 && offset + run.Time() >= end / 2) {
                        halfwayKB = kb;
                    }
                    std::printf("%5.1f h: %d legs done, %ld KB resident",
                                (offset + run.Time()) / 3600.0, legs, kb);
                    if (o.chaos) {
                        std::printf("; %d deleted, %d created, %d inputs, session %d",
                                    chaos.deleted, chaos.created, chaos.inputs, chaos.sessions);
                    }
                    std::printf("\n");
                    std::fflush(stdout);
                    nextReport += 3600.0;
                }
            }
            const double now = offset + run.Time();
            const bool last = now >= end - 1e-9;
            // Every pilot still seated must have kept completing its legs.
            for (Pilot& p : soak.Pilots()) {
                if (Stalled(p, now, maxGap, offset)) {
                    ++stuck;
                    stalled.push_back(p.name + " (" + p.phase + ")");
                }
            }
            if (last || !o.chaos) {
                std::printf("\nvessel  landings  legs  longest gap (h)  now\n");
                for (const Pilot& p : soak.Pilots()) {
                    const double gap = std::max(p.longestGap, now - p.lastDone) / 3600.0;
                    std::printf("%-7s %8d %5d %16.2f  %s%s\n", p.name.c_str(), p.landings,
                                p.legsDone, gap, p.phase.c_str(),
                                Stalled(p, now, maxGap, offset) ? "   <- stuck" : "");
                }
            }
        }  // the pilots and the chaos let go of the run's world before it ends
        steps += run.Steps();
        offset += run.Time();
        const bool last = offset >= end - 1e-9;
        run.Finish();
        if (!last) {
            ++chaos.sessions;
        }
        if (run.Steps() == 0) {
            break;  // nothing advances: do not loop for ever
        }
    }
    // The memory in use must level off: what the second half added stays small.
    const long finalKB = ResidentKB();
    if (halfwayKB > 0 && finalKB > halfwayKB + halfwayKB / 4 + 16384) {
        std::printf("memory kept growing: %ld KB at half time, %ld KB at the end\n", halfwayKB,
                    finalKB);
        growing = true;
    }
    if (o.chaos) {
        std::printf("\nchaos: %d vessels deleted (", chaos.deleted);
        const char* separator = "";
        for (const auto& [situation, n] : chaos.deletedAs) {
            std::printf("%s%d %s", separator, n, situation.c_str());
            separator = ", ";
        }
        std::printf(
            "), %d created, %d inputs, %d displays opened or closed, %d focus changes, %d "
            "sessions\n",
            chaos.created, chaos.inputs, chaos.displays, chaos.focus, chaos.sessions);
    }
    for (const std::string& name : stalled) {
        std::printf("stalled: %s\n", name.c_str());
    }
    std::printf(
        "\n%.1f h simulated in %lld steps; %d stalled pilots; %ld KB resident at half "
        "time, %ld KB at the end, %ld KB at most\n",
        offset / 3600.0, steps, stuck, halfwayKB, finalKB, std::max(peakKB, finalKB));
    host.Shutdown();
    std::error_code error;
    fs::remove_all(root, error);
    return stuck == 0 && !growing ? 0 : 1;
}
