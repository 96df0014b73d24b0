/*
 * Builds a world of bases, piloted vessels and idle traffic, loads the display module into it and
 * steps it, timing each part. The constructor writes the configuration, fills the world, loads the
 * module and only then takes the start time. Step() moves the vessels, runs the modules, redraws
 * the displays and lets each pilot act. What Act() notices, contacts and opened displays, adds the
 * entries that Floor() loops over, so the floor grows with the run. Bare pointers tie pilots,
 * vessels and annotations together, so pilots_ must not grow or be reordered after BuildWorld().
 */
#include "bench/Population.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <unordered_map>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/util/Geometry.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/Annotation.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/DefaultWorld.h"
#include "sim/host/Display.h"
#include "sim/host/PluginHost.h"
#include "sim/host/Simulation.h"
#include "sim/host/Vessel.h"
#include "sim/host/World.h"
#include "sim/pilot/HeardText.h"
#include "sim/run/FlightDriver.h"
#include "sim/run/PilotSeat.h"
#include "sim/scenario/KeyNames.h"
#include "tests/support/TempRoot.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Nanos(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
}

// Counts only the calling thread, so work done on other threads does not show. The seconds are
// widened before the multiplication: 2 s and 5 ns give 2000000005.
std::int64_t ThreadCpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What a pair of CPU-time readings around nothing costs (the least of many tries).
std::int64_t CpuReadingOverhead() {
    // Measured once, on the first call, and kept. The least of the tries is used because an
    // interruption can only make a pair of readings look dearer.
    static const std::int64_t overhead = [] {
        std::int64_t least = 1 << 30;
        for (int i = 0; i < 2000; ++i) {
            const std::int64_t a = ThreadCpuNanos();
            const std::int64_t b = ThreadCpuNanos();
            least = std::min(least, b - a);
        }
        return least;
    }();
    return overhead;
}

constexpr int kPlanetChannel = 270;  // 121.50 MHz
constexpr double kTowerRange = 150000.0;
constexpr double kGroundRange = 10000.0;
// Close to the largest double (about 1.8e308), so no distance in the world exceeds it and the
// planet's records never count as outside.
constexpr double kPlanetRange = 1.5e308;

// The pattern: below the tower's 100 m/s limit, 800 m up, turning back 11 to 16 km out.
constexpr double kCruiseSpeed = 95.0;
constexpr double kCruiseAlt = 800.0;
constexpr double kLookInterval = 0.1;  // s between two looks of a pilot, as in zentrel-sim

double Mhz(int channel) {
    return 108.0 + 0.05 * channel;
}

// Channels for the bases' controllers: every channel but the planet's, in turn; with more than
// 320 bases the same channel serves two bases on different parts of the globe.
int ControllerChannel(int n) {
    // The 640 values of c skip 270: base 134 has channels 268 and 269, base 135 has 271 and 272.
    // Base 320 starts again at channel 0, the same as base 0.
    int c = n % 640;
    return c >= kPlanetChannel ? c + 1 : c;
}

}  // namespace

// Defaulted here and not in the header, because the unique_ptr members point to types that are
// only forward-declared there; destroying or moving them needs the complete types.
Pilot::Pilot() = default;
Pilot::~Pilot() = default;
Pilot::Pilot(Pilot&&) noexcept = default;
Pilot& Pilot::operator=(Pilot&&) noexcept = default;

// Valid only once seat is set, which BuildWorld() does before a pilot enters pilots_.
const zsim::AutoPilot& Pilot::Auto() const {
    return seat->Pilot();
}

// The width is a minimum: 7 with width 3 gives "B007", 1000 gives "B1000". Text beyond 31
// characters is cut.
std::string Numbered(const char* prefix, int n, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, width, n);
    return text;
}

// Towers take the even numbers and ground controllers the odd ones, so the two controllers of a
// base never share a channel. Base 7 gets 14 and 15, that is 108.70 and 108.75 MHz.
int TowerChannel(int base) {
    return ControllerChannel(2 * base);
}

int GroundChannel(int base) {
    return ControllerChannel(2 * base + 1);
}

// The base names and channels come from the same functions that AddBases() and its callers use, so
// the files and the world agree as long as both are given the same number of bases.
void WriteTrafficConfig(zsim::test::TempRoot& root, int bases) {
    root.File("Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.50\nEND_INFO\n");
    for (int i = 0; i < bases; ++i) {
        char content[160];
        std::snprintf(content, sizeof content,
                      "BEGIN_INFO\nBASE %s\nTWR %.2f\nGND %.2f\nEND_INFO\n",
                      Numbered("B", i, 3).c_str(), Mhz(TowerChannel(i)), Mhz(GroundChannel(i)));
        root.File("Config/Earth/Traffic/" + Numbered("B", i, 3) + ".trf", content);
    }
}

std::vector<zsim::Base*> AddBases(zsim::World& world, zsim::Body& body, int bases, int pads) {
    // Bases on a Fibonacci spiral: evenly over the globe, neighbours about
    // sqrt(4 pi R^2 / B) apart (1100 km for 400 bases), so every vessel near its base is far
    // nearer to it than to any other.
    std::vector<zsim::Base*> made;
    const double golden = zsim::kPi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < bases; ++i) {
        // The half step keeps z strictly between -1 and 1, and equal steps in z cover equal areas
        // of a sphere. With 400 bases the first has z = 0.99875, latitude 87.1 degrees, drawn in
        // to 82.8 by the factor below.
        const double z = 1.0 - 2.0 * (i + 0.5) / bases;
        const double lat = std::asin(std::clamp(z, -1.0, 1.0)) * 0.95;  // no base at a pole
        // Each base lies the golden angle, about 137.5 degrees, further round than the last, so
        // neighbouring latitudes do not line up in longitude.
        const double lng = zsim::WrapLongitude(golden * i);
        zsim::Base& base = world.AddBase(body, Numbered("B", i, 3), lat, lng);
        for (int p = 0; p < pads; ++p) {
            // Pads stand in a row centred on the base, 80 apart: two pads at -40 and +40, four at
            // -120, -40, 40 and 120. The frequencies repeat after ten pads.
            world.AddPadOffset(base, 0.0, (p - (pads - 1) / 2.0) * 80.0, 110.10 + 0.05 * (p % 10));
        }
        made.push_back(&base);
    }
    return made;
}

// Returns -1 when the file cannot be opened or read. The second number in it counts resident
// pages, hence the multiplication by the page size.
std::int64_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return -1;
    }
    long size = 0;
    long resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (n != 2) {
        return -1;
    }
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

Population::Population(const PopulationConfig& config) : config_(config) {
    // More pilots than vessels would add vessels beyond the requested total.
    if (config_.signedOn > config_.vessels) {
        config_.signedOn = config_.vessels;
    }
    // At least one base is needed: BuildWorld() divides by this number, and ListPasses() reads the
    // first entry of a list sized by it.
    if (config_.bases < 1) {
        config_.bases = 1;
    }
    root_ = std::make_unique<zsim::test::TempRoot>(config_.label);
    if (std::getenv("ZENTREL_BENCH_KEEP_ROOT") != nullptr) {
        root_->Keep();  // for profilers, which read the loaded modules after the run
    }
    root_->Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
    // The files must be in the root before the module is loaded, and the world must be filled
    // before the focus can go to the first pilot's vessel.
    WriteConfig();
    world_ = std::make_unique<zsim::World>();
    world_->Seed(config_.seed);
    BuildWorld();
    sim_ = std::make_unique<zsim::Simulation>(*world_);
    // No diagnostics sink: the mediator then builds no reports, as in the simulator.
    zsim::Plugin* plugin = sim_->LoadModule(root_->ZentrelPath());
    if (plugin == nullptr) {
        std::fprintf(stderr, "cannot load the display module: %s\n", sim_->LastError().c_str());
        std::abort();
    }
    if (!pilots_.empty()) {
        sim_->SetFocus(*pilots_.front().vessel);
    }
    // The signal gives an annotation, not a pilot; notePilots_ translates its index. Until
    // MapNotes() has entered an annotation there, its changes are ignored.
    noteToken_ = world_->annotationTextChanged.Connect([this](const zsim::Annotation& note) {
        // Runs inside the modules' step: a flag, nothing more.
        const auto index = static_cast<std::size_t>(note.Index());
        if (index < notePilots_.size() && notePilots_[index] != nullptr) {
            notePilots_[index]->heard = true;
        }
    });
    sim_->OpenViewport();
    // Step() computes each time from this start and the step count, so the start must not change
    // afterwards.
    t0_ = world_->SimTime();
}

Population::~Population() {
    // Disconnected first, so that a change made while the modules shut down cannot reach pilots
    // that are about to go. The simulation refers to the world and the pilots point to its
    // vessels, so both go before it; the root, which holds the module files, goes last.
    world_->annotationTextChanged.Disconnect(noteToken_);
    sim_->Shutdown();
    sim_.reset();
    pilots_.clear();
    world_.reset();
    root_.reset();
}

void Population::WriteConfig() {
    WriteTrafficConfig(*root_, config_.bases);
}

void Population::BuildWorld() {
    zsim::World& w = *world_;
    earth_ = &w.AddBody("Earth", zsim::kEarthRadius);
    const double radius = earth_->Radius();
    // Rounded up, so each base has at least one pad more than it has pilots. 10 pilots on 400
    // bases give 1 per base and 2 pads; 1000 pilots give 3 and 4.
    const int perBase = (config_.signedOn + config_.bases - 1) / config_.bases;
    const int pads = std::max(2, perBase + 1);
    bases_ = AddBases(w, *earth_, config_.bases, pads);
    // The published chart and the pads the flight model lands on, and who answers to which name.
    chart_ = zsim::ChartOf(bases_);
    pads_ = zsim::PadsOf(bases_);
    stations_["Earth_PLN"] = earth_;
    for (zsim::Base* base : bases_) {
        stations_[base->Name() + "_TWR"] = base;
        stations_[base->Name() + "_GND"] = base;
    }

    // One generator serves the whole population, so a seed repeats the same world only while the
    // order and number of draws stay the same. Another pilot count also moves the idle traffic.
    std::mt19937_64 rng(config_.seed * 7919 + 17);
    std::uniform_real_distribution<double> open(0.0, std::max(config_.openWindow, 0.0));
    const long planetEvery = config_.planetEvery > 0 ? config_.planetEvery : 1;
    for (int i = 0; i < config_.signedOn; ++i) {
        zsim::Vessel& v = w.AddVessel(Numbered("V", i, 4), std::string("DeltaGlider"), true);
        v.SetNavReceiverCount(2);
        w.AddTransponder(v, 112.50 + 0.05 * (i % 20));
        // Pilots are dealt out in turn: with 400 bases, pilots 0 and 400 share base 0.
        const int b = i % config_.bases;
        zsim::Base& home = *bases_[static_cast<std::size_t>(b)];
        // Without a window nothing is drawn here, so the seeds of the pilots' own generators
        // differ from those of a run with a window.
        const double openAt = config_.openWindow > 0.0 ? open(rng) : 0.0;
        // Each pilot's own draws: where its rounds turn back, and which of them call the planet.
        std::mt19937_64 own(rng());
        std::uniform_real_distribution<double> bearing(0.0, 2.0 * zsim::kPi);
        std::uniform_real_distribution<double> distance(11000.0, 16000.0);
        zsim::PilotRounds rounds;
        rounds.home = home.Name();
        rounds.outBearing = bearing(own);
        rounds.planetEvery = planetEvery;
        // Spreads the planet calls over the rounds: with planetEvery 4 the offset is 0 to 3.
        rounds.planetOffset = static_cast<long>(own() % static_cast<std::uint64_t>(planetEvery));
        rounds.outDistance = distance(own);
        // Out on the pattern, inbound.
        const zsim::SurfacePoint out =
            zsim::Travel({home.Lat(), home.Lng()}, rounds.outBearing, rounds.outDistance, radius);
        v.SetPosition(home.GetBody(), out.lat, out.lng, kCruiseAlt);
        // The reverse of the outward bearing, so the vessel faces its base. Over 16 km at most,
        // the curve of the globe hardly changes the bearing.
        v.SetHeading(zsim::WrapHeading(rounds.outBearing + zsim::kPi));
        v.SetAirspeed(0.0);
        // Reads the heading back from the vessel, so it has to come after SetHeading().
        const zsim::FlightTargets cruise{v.State().heading, kCruiseSpeed, kCruiseAlt};
        auto autoPilot = std::make_unique<zsim::AutoPilot>(v.Name(), std::nullopt, chart_, cruise);
        autoPilot->FlyRounds(rounds);
        Pilot pilot;
        pilot.vessel = &v;
        // The seat takes the autopilot over and autoPilot is empty afterwards; the rounds must be
        // set before this.
        pilot.seat = std::make_unique<zsim::PilotSeat>(std::move(autoPilot));
        pilot.seat->SeeAnnotationWithoutFocus(true);
        pilot.driver = std::make_unique<zsim::FlightDriver>(pads_, bases_, cruise);
        pilot.openAt = openAt;
        pilot.nextLook = openAt;
        pilots_.push_back(std::move(pilot));
    }
    // The rest: traffic without the display, standing in the air near some base.
    std::uniform_int_distribution<int> anyBase(0, config_.bases - 1);
    std::uniform_real_distribution<double> bearing(0.0, 2.0 * zsim::kPi);
    std::uniform_real_distribution<double> distance(2000.0, 60000.0);
    std::uniform_real_distribution<double> alt(1000.0, 6000.0);
    for (int i = config_.signedOn; i < config_.vessels; ++i) {
        zsim::Vessel& v = w.AddVessel(Numbered("C", i, 4), std::string("Cargo"), false);
        const zsim::Base& base = *bases_[static_cast<std::size_t>(anyBase(rng))];
        // Drawn into named variables because the order in which function arguments are evaluated
        // is not fixed, and a different order would give a different world for the same seed.
        const double away = distance(rng);
        const double towards = bearing(rng);
        const zsim::SurfacePoint at = zsim::Travel({base.Lat(), base.Lng()}, towards, away, radius);
        v.SetPosition(*earth_, at.lat, at.lng, alt(rng));
        v.SetHeading(bearing(rng));
        v.SetAirspeed(0.0);
    }
}

void Population::SignedOn(const Pilot& pilot, const std::string& station) {
    const auto found = stations_.find(station);
    if (found == stations_.end()) {
        return;
    }
    const OBJHANDLE controller = found->second;
    OBJHANDLE vessel = pilot.vessel;
    if (!recordKeys_.emplace(controller, vessel).second) {
        return;  // the controller's record of this vessel exists already
    }
    double range = kTowerRange;
    if (controller == earth_) {
        range = kPlanetRange;
    } else if (station.size() > 4 && station.compare(station.size() - 4, 4, "_GND") == 0) {
        range = kGroundRange;
    }
    // The threshold lies a tenth inside the range: 135 km for a tower's 150 km.
    records_.push_back({controller, vessel, range - range * 0.1, false});
}

// Extends notePilots_ so that its positions match the annotation indexes; entries already made
// stay as they are. Annotations whose owner has no pilot get a null entry, which keeps the later
// positions right.
void Population::MapNotes() {
    const auto& notes = world_->Annotations();
    if (notes.size() == notePilots_.size()) {
        return;
    }
    std::unordered_map<const zsim::Vessel*, Pilot*> byVessel;
    for (Pilot& pilot : pilots_) {
        byVessel[pilot.vessel] = &pilot;
    }
    for (std::size_t i = notePilots_.size(); i < notes.size(); ++i) {
        auto found = byVessel.find(notes[i]->Owner());
        notePilots_.push_back(found != byVessel.end() ? found->second : nullptr);
    }
}

StepTimes Population::Step() {
    StepTimes times;
    ++steps_;
    // Multiplied out from the step count instead of adding dt each time, so rounding errors do not
    // pile up over a long run.
    const double simt = t0_ + static_cast<double>(steps_) * config_.dt;
    const double dt = config_.dt;
    world_->SetSimTime(simt);

    const auto a = Clock::now();
    for (Pilot& pilot : pilots_) {
        pilot.driver->Advance(*pilot.vessel, simt, dt);
    }
    const double mjd = zsim::Simulation::kMjdAtStart + simt / 86400.0;
    // Read before b, so that the system call falls outside the modules' wall-clock window.
    const std::int64_t cpu0 = config_.cpuTime ? ThreadCpuNanos() : 0;
    const auto b = Clock::now();
    sim_->Plugins().PreStep(simt, dt, mjd);
    sim_->Plugins().PostStep(simt, dt, mjd);
    const auto c = Clock::now();
    if (config_.cpuTime) {
        // Clamped because the overhead is an estimate and could exceed a very short measured time.
        times.modulesCpu =
            std::max<std::int64_t>(0, ThreadCpuNanos() - cpu0 - CpuReadingOverhead());
    }
    for (Pilot& pilot : pilots_) {
        pilot.vessel->GetDisplay(0).RedrawIfDue(simt);
        pilot.vessel->GetDisplay(1).RedrawIfDue(simt);
    }
    const auto d = Clock::now();
    bool opened = false;
    for (Pilot& pilot : pilots_) {
        const bool was = pilot.opened;
        Act(pilot, simt);
        opened = opened || (pilot.opened && !was);
    }
    // New annotations matter only when a display has just opened, so the mapping and the search
    // below are skipped in all other steps. The search keeps each pilot to one floor entry; an
    // opened pilot still without an annotation is tried again when another one opens.
    if (opened) {
        MapNotes();
        for (std::size_t i = 0; i < pilots_.size(); ++i) {
            if (pilots_[i].opened && pilots_[i].note != nullptr &&
                std::none_of(mfds_.begin(), mfds_.end(),
                             [&](const FloorMfd& m) { return m.pilot == i; })) {
                FloorMfd m{};
                m.pilot = i;
                m.note = pilots_[i].note;
                mfds_.push_back(m);
            }
        }
    }
    const auto e = Clock::now();
    times.host = Nanos(a, b) + Nanos(d, e);
    times.modules = Nanos(b, c);
    times.display = Nanos(c, d);
    return times;
}

// After the step: what the annotation shows now (for the floor), and, when the pilot is due for
// a look, what it does: at most one input, which goes straight to the display, and new targets.
void Population::Act(Pilot& pilot, double simt) {
    // Done on each step, before the test for a look, so the floor's lines stay current between
    // looks. If the handle leads to no annotation, the old lines remain.
    if (pilot.heard) {
        pilot.heard = false;
        if (const zsim::Annotation* note = world_->AsAnnotation(pilot.note)) {
            pilot.lines = zsim::SplitLines(note->Text());
        }
    }
    // The small tolerance absorbs rounding: with dt 0.02 the fifth step after a look may come out
    // a hair short of 0.1 s and would otherwise slip to the sixth.
    if (simt < pilot.openAt || simt + 1e-9 < pilot.nextLook) {
        return;
    }
    // Counted from this step, not from the planned time, so the interval rounds up to whole steps:
    // dt 0.03 gives a look every 0.12 s.
    pilot.nextLook = simt + kLookInterval;
    const zsim::PilotDecision decision = pilot.seat->Look(*world_, *pilot.vessel);
    if (decision.input) {
        const zsim::PilotInput& in = *decision.input;
        // The pilot numbers displays from 1, the vessel from 0.
        zsim::Display& display = pilot.vessel->GetDisplay(in.display - 1);
        switch (in.kind) {
            case zsim::PilotInput::Kind::Open:
                if (!display.Open(in.mode)) {
                    std::fprintf(stderr, "%s: cannot open the display: %s\n",
                                 pilot.vessel->Name().c_str(), display.LastError().c_str());
                    std::abort();
                }
                break;
            case zsim::PilotInput::Kind::Key:
                display.PressKey(zsim::KeyCodeForName(in.key));
                break;
            case zsim::PilotInput::Kind::Button:
                display.PressButton(in.button);
                break;
        }
    }
    pilot.driver->Targets() = decision.targets;
    if (!pilot.opened && pilot.vessel->GetDisplay(0).IsOpen()) {
        pilot.opened = true;
        // The controller made for this vessel created the annotation while the host called on
        // the vessel's behalf.
        for (const auto& note : world_->Annotations()) {
            if (!note->Deleted() && note->Owner() == pilot.vessel) {
                pilot.note = note.get();
            }
        }
    }
    const zsim::AutoPilot& autoPilot = pilot.Auto();
    // The counter is compared with the last one seen, and the station is asked for in the same
    // look, while it still names the controller that answered.
    if (autoPilot.Counts().contacts != pilot.contacts) {
        pilot.contacts = autoPilot.Counts().contacts;
        SignedOn(pilot, autoPilot.Station());
    }
    // The phase is null until the first trace line, which therefore shows "-" as the old phase.
    if (config_.trace && autoPilot.PhaseName() != pilot.phase) {
        std::fprintf(stderr, "%9.2f %s %s -> %s\n", simt, pilot.vessel->Name().c_str(),
                     pilot.phase ? pilot.phase : "-", autoPilot.PhaseName());
        pilot.phase = autoPilot.PhaseName();
    }
}

void Population::Run(double seconds) {
    // Rounded, not cut off, as a quotient such as 49.9999 must still give 50 steps.
    const long long n = std::llround(seconds / config_.dt);
    for (long long i = 0; i < n; ++i) {
        Step();
    }
}

// Has no meaning alone: only the difference of two readings counts, and Between() must take it
// under the same cpuTime setting.
std::int64_t Population::Reading() const {
    if (config_.cpuTime) {
        return ThreadCpuNanos();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

std::int64_t Population::Between(std::int64_t a, std::int64_t b) const {
    return config_.cpuTime ? std::max<std::int64_t>(0, b - a - CpuReadingOverhead()) : b - a;
}

// Changes no population state that Step() depends on, but the entries grow as pilots sign on, so
// compare it with steps taken at about the same time.
std::int64_t Population::Floor() {
    const std::int64_t a = Reading();
    int sink = 0;
    for (FloorRecord& r : records_) {
        VECTOR3 d{0.0, 0.0, 0.0};
        oapiGetRelativePos(r.controller, r.vessel, &d);
        r.outside = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > r.threshold;
        sink += r.outside ? 1 : 0;
    }
    for (FloorMfd& m : mfds_) {
        for (FloorRadio& radio : m.radios) {
            sink += radio.outbound.empty() ? 0 : 1;
            sink += radio.inbound.empty() ? 0 : 1;
        }
        // The newest lines, each ending in a newline, into the annotation: the vessel's own,
        // which the display module has just given the same text (so the host finds no change).
        std::size_t length = 0;
        for (const std::string& line : pilots_[m.pilot].lines) {
            // Two bytes stay reserved for the newline and the terminator. A first line of 400
            // characters is cut to 298, its newline makes 299, and the terminator takes the last
            // of the 300 bytes. The break below keeps this subtraction from going below zero.
            const std::size_t n = std::min(line.size(), sizeof m.text - 2 - length);
            std::copy_n(line.data(), n, m.text + length);
            length += n;
            m.text[length++] = '\n';
            if (length >= sizeof m.text - 2) {
                break;
            }
        }
        if (length > 299) {
            length = 299;
        }
        m.text[length] = '\0';
        oapiAnnotationSetText(m.note, m.text);
    }
    // Writing the sum to a volatile member makes the results count as used, so the compiler cannot
    // drop the loops being timed.
    floorSink_ = floorSink_ + sink;
    return Between(a, Reading());
}

std::pair<std::int64_t, std::int64_t> Population::ListPasses(std::size_t pilot) {
    if (pilot >= pilots_.size()) {
        return {0, 0};
    }
    const OBJHANDLE own = pilots_[pilot].vessel;
    const int vessels = static_cast<int>(oapiGetVesselCount());
    // Sized before the first reading, so the allocation is not timed. Both passes share the list,
    // hence the larger of the two counts.
    listScratch_.assign(static_cast<std::size_t>(std::max(vessels, config_.bases)), 0.0);
    const std::int64_t a = Reading();
    for (int i = 0; i < vessels; ++i) {
        const OBJHANDLE other = oapiGetVesselByIndex(i);
        if (other == own) {
            continue;
        }
        VECTOR3 d{0.0, 0.0, 0.0};
        oapiGetRelativePos(own, other, &d);
        // The vessel's own slot is skipped and stays 0, so list positions match the host's vessel
        // indexes.
        listScratch_[static_cast<std::size_t>(i)] = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    const std::int64_t b = Reading();
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    oapiGetVesselInterface(own)->GetEquPos(lng, lat, rad);
    const OBJHANDLE body = oapiGetVesselInterface(own)->GetSurfaceRef();
    const int bases = static_cast<int>(oapiGetBaseCount(body));
    // The host calls give longitude first, while the geometry functions take latitude first;
    // mixing them up would compile without complaint.
    const SurfacePoint from(lat, lng, rad);
    for (int i = 0; i < bases; ++i) {
        double baseLng = 0.0;
        double baseLat = 0.0;
        double baseRad = 0.0;
        oapiGetBaseEquPos(oapiGetBaseByIndex(body, i), &baseLng, &baseLat, &baseRad);
        listScratch_[static_cast<std::size_t>(i)] =
            GetSurfaceDistance(from, baseLat, baseLng, baseRad);
    }
    const std::int64_t c = Reading();
    floorSink_ = floorSink_ + static_cast<int>(listScratch_.front());
    return {Between(a, b), Between(b, c)};
}

double Population::Time() const {
    return world_->SimTime();
}

// Summed afresh from the pilots' counters on each call, so it can be read at any moment between
// steps.
PilotStats Population::Totals() const {
    PilotStats total;
    for (const Pilot& pilot : pilots_) {
        const zsim::PilotCounts& s = pilot.Auto().Counts();
        total.contacts += s.contacts;
        total.approaches += s.approaches;
        total.landings += s.landings;
        total.departures += s.departures;
        total.signOffs += s.signOffs;
        total.rounds += s.rounds;
        total.retries += s.retries;
    }
    return total;
}

std::string Population::PhaseSummary() const {
    // An ordered map, so the phases come out alphabetically and two summaries are easy to compare:
    // "AwaitPrompt 2, Final 3".
    std::map<std::string, int> counts;
    for (const Pilot& pilot : pilots_) {
        ++counts[pilot.Auto().PhaseName()];
    }
    std::string text;
    for (const auto& [name, count] : counts) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name + " " + std::to_string(count);
    }
    return text;
}

}  // namespace bench
