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
//
// What it checks, besides the sanitizers: every vessel keeps completing its dialogue. It counts
// the landings on pads and the completed legs (landed at the destination and signed off) per
// vessel and fails when a vessel completed none, or went longer than --max-gap hours (default 2)
// without completing a leg, or when the memory in use kept growing through the second half of
// the run. Exit status 0 when all is well, 1 otherwise.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/Display.h"
#include "sim/Vessel.h"
#include "sim/product/AutoPilot.h"
#include "sim/product/FlightDriver.h"
#include "sim/product/Scenario.h"
#include "sim/product/ScenarioRun.h"
#include "sim/product/ScreenCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace zsim;

struct Options {
    double hours = 24.0;
    int vessels = 50;
    double maxGapHours = 2.0;
    std::string transcript;
};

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
    s.settings.step = 0.05;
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
    int home = 0;  // index of the base it stands on at the start
    int leg = 0;   // legs begun; the destination of leg n is base home + n + 1
    std::unique_ptr<AutoPilot> pilot;
    int landings = 0;
    int legsDone = 0;
    double lastDone = 0.0;
    double longestGap = 0.0;
    bool handingOver = false;  // the leg is done, the next pilot not yet seated
    std::string phase;
};

class Soak {
public:
    Soak(ScenarioRun& run, int vessels) : run_(run) {
        for (int i = 0; i < vessels; ++i) {
            Pilot p;
            p.vessel = run.Built().vessels[static_cast<std::size_t>(i)];
            p.home = i % kBaseCount;
            pilots_.push_back(std::move(p));
        }
        for (Pilot& p : pilots_) {
            NextLeg(p);
        }
        landed_ =
            run.World().flightStatusChanged.Connect([this](const zsim::Vessel& v, int, int status) {
                if (status != FLIGHTSTATUS_LANDED) {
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

    // The pilots look a few times a second, as zentrel-sim's do.
    void Look() {
        for (Pilot& p : pilots_) {
            if (p.handingOver) {
                // The ground's last list (the COM change) arrives a moment after the sign-off.
                if (TakeComChange(p) || run_.Time() - p.lastDone > kHandoverWait) {
                    p.handingOver = false;
                    NextLeg(p);
                }
                continue;
            }
            if (p.pilot->Done()) {
                ++p.legsDone;
                p.longestGap = std::max(p.longestGap, run_.Time() - p.lastDone);
                p.lastDone = run_.Time();
                p.handingOver = true;
                continue;
            }
            LookOnce(p);
        }
    }

    const std::vector<Pilot>& Pilots() const { return pilots_; }

private:
    void NextLeg(Pilot& p) {
        const char* destination = kBases[(p.home + p.leg + 1) % kBaseCount].name;
        ++p.leg;
        FlightDriver* driver = run_.Driver(*p.vessel);
        p.pilot = std::make_unique<AutoPilot>(p.vessel->Name(), std::string(destination),
                                              run_.Built().chart,
                                              driver ? driver->Targets() : FlightTargets{});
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

    // What ScenarioRun does for its own pilots: the instruments, the annotation and the
    // displays in, one input and the flight targets out.
    void LookOnce(Pilot& p) {
        zsim::Vessel& vessel = *p.vessel;
        const zsim::VesselState& st = vessel.State();
        PilotSenses s;
        s.time = run_.Time();
        s.pos = {st.lat, st.lng};
        s.alt = st.alt;
        s.heading = st.heading;
        s.airspeed = st.airspeed;
        s.landed = st.status == FLIGHTSTATUS_LANDED;
        for (int r = 0; r < vessel.NavReceiverCount(); ++r) {
            s.nav.push_back(108.0 + 0.05 * vessel.NavChannel(r));
        }
        if (st.body) {
            s.body = st.body->Name();
            s.bodyRadius = st.body->Radius();
        }
        s.focus = run_.World().Focus() == &vessel;
        s.annotation = run_.World().AnnotationTextOf(vessel);
        ScreenImage screens[2];
        for (int i = 0; i < 2; ++i) {
            zsim::Display& d = vessel.GetDisplay(i);
            if (!d.IsOpen()) {
                continue;
            }
            screens[i] = CaptureDisplay(d);
            (i == 0 ? s.display1 : s.display2) = &screens[i];
        }
        PilotDecision decision = p.pilot->Look(s);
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
        p.phase = p.pilot->PhaseName();
    }

    ScenarioRun& run_;
    std::vector<Pilot> pilots_;
    std::size_t landed_ = 0;
};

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
        } else {
            std::cerr << "usage: zentrel_pilot_soak [--hours H] [--vessels N] [--max-gap H] "
                         "[--transcript FILE]\n";
            return false;
        }
    }
    const int pads = kPadsPerBase * kBaseCount;
    if (!(o.hours > 0.0) || o.vessels < 1 || o.vessels > pads || !(o.maxGapHours > 0.0)) {
        std::cerr << "zentrel_pilot_soak: hours and gap above 0, 1 to " << pads << " vessels\n";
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
    RunOptions options;
    options.root = root;
    options.buildRoot = ZENTREL_ROOT_DIR;
    options.transcript = o.transcript;
    options.err = &std::cerr;
    ScenarioRun run(BuildScenario(o), options);
    if (!run.Start()) {
        return 1;
    }

    int stuck = 0;
    bool growing = false;
    {
        Soak soak(run, o.vessels);
        const double end = o.hours * 3600.0;
        double nextLook = 0.0;
        double nextReport = 3600.0;
        long halfwayKB = 0;
        long peakKB = 0;
        while (run.Time() < end) {
            if (run.Time() + 1e-9 >= nextLook) {
                soak.Look();
                nextLook = run.Time() + 0.1;
            }
            if (!run.Advance()) {
                break;
            }
            if (run.Time() >= nextReport) {
                int legs = 0;
                for (const Pilot& p : soak.Pilots()) {
                    legs += p.legsDone;
                }
                const long kb = ResidentKB();
                peakKB = std::max(peakKB, kb);
                if (halfwayKB == 0 && run.Time() >= end / 2) {
                    halfwayKB = kb;
                }
                std::printf("%5.1f h: %d legs done, %ld KB resident\n", run.Time() / 3600.0, legs,
                            kb);
                std::fflush(stdout);
                nextReport += 3600.0;
            }
        }

        std::printf("\nvessel  landings  legs  longest gap (h)  now\n");
        for (const Pilot& p : soak.Pilots()) {
            const double gap = std::max(p.longestGap, run.Time() - p.lastDone) / 3600.0;
            const bool ok = p.legsDone > 0 && gap <= o.maxGapHours;
            std::printf("%-7s %8d %5d %16.2f  %s%s\n", p.vessel->Name().c_str(), p.landings,
                        p.legsDone, gap, p.phase.c_str(), ok ? "" : "   <- stuck");
            stuck += ok ? 0 : 1;
        }
        // The memory in use must level off: what the second half added stays small.
        const long finalKB = ResidentKB();
        if (halfwayKB > 0 && finalKB > halfwayKB + halfwayKB / 4 + 16384) {
            std::printf("memory kept growing: %ld KB at half time, %ld KB at the end\n", halfwayKB,
                        finalKB);
            growing = true;
        }
        std::printf("\n%.1f h simulated in %lld steps; %d of %d vessels kept flying their legs\n",
                    run.Time() / 3600.0, run.Steps(), o.vessels - stuck, o.vessels);
    }
    run.Finish();
    std::error_code error;
    fs::remove_all(root, error);
    return stuck == 0 && !growing ? 0 : 1;
}
