// A benchmark population: B bases spread over Earth, each with pads and a tower and a ground
// controller in the traffic configuration of a throw-away simulator root, the planet controller,
// V vessels of which M have an open "Traffic Control" display and zentrel-sim's automatic pilot
// (sim/pilot/AutoPilot.h) flying rounds at its home base (PilotRounds: approach, landing, ground,
// departure, on every fourth round the planet, out to 11-16 km, back), the real display and
// controller modules loaded into the stand-in host, and the step loop with its parts timed apart:
//
//   host:    the flight model moves the pilots' vessels (before); the pilots look at their
//            displays and annotations and press keys, ten times a second each (after);
//   modules: every module's opcPreStep and opcPostStep (with the host operations they call, as
//            in the simulator) - "the full step";
//   display: the display pass (the modes' drawing and the stand-in's text rendering).
//
// The floor (Floor()) is the least work any implementation must do per step for the same
// population, as plain loops over the same data: the distance of every vessel record to its
// controller (one host position query and a square root each) and, for every MFD controller,
// the queue checks of its two radios and the rewrite of its annotation from its newest lines.
// ListPasses() times the same for the two lists every display rebuilds (ships every 2 s, bases
// every 5 s), which the floor leaves out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OrbiterAPI.h"
#include "sim/pilot/AutoPilot.h"

namespace zsim {
class Base;
class Body;
class FlightDriver;
class PilotSeat;
class Plugin;
class Simulation;
class Vessel;
class World;
namespace test {
class TempRoot;
}
}  // namespace zsim

namespace bench {

// What the pilots got done, summed.
using PilotStats = zsim::PilotCounts;

// One vessel of the population under its automatic pilot.
struct Pilot {
    zsim::Vessel* vessel = nullptr;
    std::unique_ptr<zsim::PilotSeat> seat;
    std::unique_ptr<zsim::FlightDriver> driver;
    double openAt = 0.0;    // the pilot starts (opens its display) at this time
    double nextLook = 0.0;  // a look every 0.1 s
    long contacts = 0;      // sign-ons seen so far, to notice the next
    NOTEHANDLE note = nullptr;
    bool opened = false;
    bool heard = false;              // the annotation changed in this step
    std::vector<std::string> lines;  // the annotation's lines the pilot saw last (the floor's)
    const char* phase = nullptr;     // for --trace
    ~Pilot();
    Pilot();
    Pilot(Pilot&&) noexcept;
    Pilot& operator=(Pilot&&) noexcept;
    const zsim::AutoPilot& Auto() const;
};

struct PopulationConfig {
    int vessels = 1000;  // V
    int signedOn = 10;   // M: with a display and a pilot
    int bases = 400;     // B
    std::uint64_t seed = 1;
    double dt = 0.02;
    // Pilots open their displays at random times within this window, so the MFD controllers'
    // recurring jobs (ship list every 2 s, base list every 5 s) fall on different steps, as
    // when people open displays one after the other. 0: all in the first step.
    double openWindow = 30.0;
    // The planet is called on every n-th round of a pilot.
    long planetEvery = 4;
    // Every pilot's phase changes on standard error.
    bool trace = false;
    // Also time the modules' part by this thread's CPU time, which does not count the time the
    // thread was preempted (a busy machine makes single wall-clock steps look long). Each
    // reading is a system call (about 0.6 us), outside the wall-clock window.
    bool cpuTime = false;
    std::string label = "bench";
};

// Nanoseconds of one step, by part.
struct StepTimes {
    std::int64_t modules = 0;
    std::int64_t modulesCpu = 0;  // with PopulationConfig::cpuTime
    std::int64_t display = 0;
    std::int64_t host = 0;
};

class Population {
public:
    explicit Population(const PopulationConfig& config);
    ~Population();  // closes the displays, closes the viewport, unloads the modules
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;

    StepTimes Step();
    // Steps for a while without looking at the times.
    void Run(double seconds);
    // One pass of the floor loops over the current data; nanoseconds, of this thread's CPU time
    // with PopulationConfig::cpuTime (as the modules' part then), else by the wall clock.
    std::int64_t Floor();
    // The least work of one display's two lists as plain loops, for the vessel of signed-on
    // pilot `pilot`: the ship list (the distance to every other vessel, one host position query
    // and a square root each) and the base list (the surface distance to every base of the
    // body, one host query and the haversine formula each); nanoseconds of each pass, timed as
    // Floor().
    std::pair<std::int64_t, std::int64_t> ListPasses(std::size_t pilot);

    double Time() const;
    long long Steps() const { return steps_; }
    const PopulationConfig& Config() const { return config_; }
    int ControllerCount() const { return 2 * config_.bases + 1; }
    std::size_t RecordCount() const { return records_.size(); }
    PilotStats Totals() const;
    // "Final 3, AwaitPrompt 2, ..." over the pilots.
    std::string PhaseSummary() const;
    const std::vector<Pilot>& Pilots() const { return pilots_; }
    zsim::World& World() { return *world_; }

private:
    struct FloorRecord {
        OBJHANDLE controller;
        OBJHANDLE vessel;
        double threshold;
        bool outside;
    };
    struct FloorRadio {
        std::vector<void*> outbound;
        std::vector<void*> inbound;
    };
    struct FloorMfd {
        std::size_t pilot;  // index in pilots_
        FloorRadio radios[2];
        NOTEHANDLE note;  // the vessel's annotation
        char text[300];
    };

    PopulationConfig config_;
    std::unique_ptr<zsim::test::TempRoot> root_;
    std::unique_ptr<zsim::World> world_;
    std::unique_ptr<zsim::Simulation> sim_;
    zsim::Body* earth_ = nullptr;
    std::vector<zsim::Base*> bases_;
    zsim::Chart chart_;
    std::vector<zsim::PadSpot> pads_;
    std::vector<Pilot> pilots_;
    std::vector<Pilot*> notePilots_;  // by annotation index
    std::size_t noteToken_ = 0;
    std::map<std::string, OBJHANDLE> stations_;  // controller names, to their base or planet
    double t0_ = 0.0;
    long long steps_ = 0;

    std::set<std::pair<OBJHANDLE, OBJHANDLE>> recordKeys_;
    std::vector<FloorRecord> records_;
    std::vector<FloorMfd> mfds_;
    std::vector<double> listScratch_;
    volatile int floorSink_ = 0;

    // A time reading as Floor() takes it, and the nanoseconds between two readings.
    std::int64_t Reading() const;
    std::int64_t Between(std::int64_t a, std::int64_t b) const;
    void WriteConfig();
    void BuildWorld();
    void SignedOn(const Pilot& pilot, const std::string& station);
    void Act(Pilot& pilot, double simt);
    void MapNotes();
};

// Resident memory of this process, bytes (from /proc/self/statm).
std::int64_t ResidentBytes();

// The pieces of a population, for benchmarks that need only some of them.
// "B007", "V0012".
std::string Numbered(const char* prefix, int n, int width);
// Radio channels of base n's tower and ground controller.
int TowerChannel(int base);
int GroundChannel(int base);
// Planet.trf and one file per base ("B000".."B399": TWR and GND) under Config/Earth/Traffic/.
void WriteTrafficConfig(zsim::test::TempRoot& root, int bases);
// The bases of that configuration on a body, spread evenly over it, each with `pads` pads.
std::vector<zsim::Base*> AddBases(zsim::World& world, zsim::Body& body, int bases, int pads);

}  // namespace bench
