// A scenario as zentrel-sim runs it: the world (bodies, bases, vessels), the run's settings and a
// timetable of events. Scenario files are TOML (README, "Scenario files"); LoadScenarioFile turns
// one into these plain descriptions, and nothing here knows the host's classes, so a scenario can
// be checked completely before anything is built or run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zsim {

struct ScenarioSettings {
    double step = 0.02;        // simulation seconds per step
    double duration = 3600.0;  // the run ends here at the latest
    std::uint64_t seed = 1;    // the host's random numbers
};

struct ScenarioBody {
    std::string name;
    double radius = 0.0;                      // m
    std::array<double, 3> position{0, 0, 0};  // global position, m
    int line = 0;
    // Sidereal rotation (a world read from a simulator installation): the period in seconds, 0
    // for a body that does not turn, and the angle it has turned by at time 0, in radians.
    double rotationPeriod = 0.0;
    double rotationOffset = 0.0;
};

struct ScenarioPad {
    double north = 0.0;         // m from the base's reference point
    double east = 0.0;          // m
    std::optional<double> ils;  // landing transmitter, MHz
};

struct ScenarioBase {
    std::string name;
    std::string body;
    double lat = 0.0;  // degrees
    double lng = 0.0;  // degrees
    std::vector<ScenarioPad> pads;
    int line = 0;
};

enum class PilotMode { None, Auto };

struct ScenarioLanding {
    std::string base;
    int pad = 1;  // 1-based, as pilots count pads
};

struct ScenarioVessel {
    std::string name;
    std::optional<std::string> className;
    std::string body;  // for a landed vessel: the base's body
    double lat = 0.0;  // degrees; for a landed vessel: the pad's position
    double lng = 0.0;
    double alt = 0.0;      // m
    double heading = 0.0;  // degrees
    double speed = 0.0;    // m/s
    std::optional<ScenarioLanding> landed;
    bool focus = true;
    int nav = 2;
    std::optional<double> transponder;  // MHz
    std::vector<double> docks;          // IDS MHz per docking port, 0 for none
    PilotMode pilot = PilotMode::None;
    std::optional<std::string> destination;
    int line = 0;
};

enum class EventKind {
    Open,
    Close,
    Key,
    Button,
    Focus,
    Fly,
    Place,
    Pilot,
    Snapshot,
    Create,      // a vessel joins the run
    Delete,      // a vessel leaves it at once, as the simulator deletes one
    Accelerate,  // the time acceleration: every step from then on is `factor` times as long
    Say,         // the pilot speaks a request into the radio (a recording)
};

struct ScenarioEvent {
    double at = 0.0;
    std::string vessel;  // empty for a snapshot of every vessel
    EventKind kind = EventKind::Snapshot;
    int display = 1;   // 1 or 2
    std::string mode;  // open: "Traffic Control" or "Comms Radio"
    std::string key;   // key: a character as typed, or "Return"
    int button = 0;    // button: 0 to 11
    // fly: the targets given; place: the new position and motion
    std::optional<double> heading, speed, alt, lat, lng;
    PilotMode pilot = PilotMode::None;
    std::optional<ScenarioVessel> created;  // create: the vessel, named `vessel`
    double factor = 1.0;                    // accelerate
    std::string file;  // say: the recording, as given, against the scenario file's folder
    int line = 0;
};

struct Scenario {
    std::string file;  // as given, for messages
    // The simulator installation the bodies and bases come from (README, "The simulator's own
    // world"), as a path from the working folder; empty for a world of the scenario's own.
    std::string installation;
    bool installationFromFile = false;  // named by the [world] table, not the command line
    ScenarioSettings settings;
    std::vector<ScenarioBody> bodies;
    std::vector<ScenarioBase> bases;
    std::vector<ScenarioVessel> vessels;
    std::vector<ScenarioEvent> events;  // ordered by `at`, file order among equal times
    bool defaultBodies = false;         // no [[body]] given: the default world's bodies
    bool defaultBases = false;          // ... and its bases

    const ScenarioBody* FindBody(const std::string& name) const;
    const ScenarioBase* FindBase(const std::string& name) const;
    const ScenarioVessel* FindVessel(const std::string& name) const;
};

// A fault in a scenario file, with where it is. what() is the whole message
// "FILE:LINE: KEY: detail" (LINE 0 is left out when the file itself could not be read).
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(std::string file, int line, std::string key, std::string detail);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Key() const { return key_; }
    const std::string& Detail() const { return detail_; }

private:
    std::string file_;
    int line_;
    std::string key_;
    std::string detail_;
};

// What the command line adds to a scenario file.
struct ScenarioOptions {
    // A simulator installation whose world the scenario runs in, in place of the one its
    // [world] table names (a path from the working folder).
    std::string installation;
};

// Reads and checks a scenario; throws ScenarioError on the first fault.
Scenario LoadScenarioFile(const std::string& path, const ScenarioOptions& options = {});
// The same for text already in memory; `file` names it in messages, and a relative installation
// path in its [world] table is taken from the folder `file` is in.
Scenario ParseScenario(const std::string& text, const std::string& file,
                       const ScenarioOptions& options = {});

// The default world the stand-in host starts with, as scenario descriptions (bodies and bases).
std::vector<ScenarioBody> DefaultBodies();
std::vector<ScenarioBase> DefaultBases();

// Frequencies a radio can be tuned to: 108.00 to 140.00 MHz.
// The longest run a scenario or --until may ask for: ten days of simulation time.
constexpr double kLongestRun = 864000.0;
// How far a pad may lie from its base's reference point, north or east, in metres.
constexpr double kFarthestPad = 10000.0;
// The longest vessel name the radio keeps whole (its name buffers hold 20 characters with the
// terminating zero).
constexpr std::size_t kLongestVesselName = 19;

// The time acceleration an accelerate event may set, and the longest step it may make.
constexpr double kSlowestAcceleration = 0.1;
constexpr double kFastestAcceleration = 100.0;
constexpr double kLongestAcceleratedStep = 10.0;

constexpr double kLowestMHz = 108.0;
constexpr double kHighestMHz = 140.0;

}  // namespace zsim
