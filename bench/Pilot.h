// A scripted pilot for one vessel of a benchmark population: flies the vessel along a fixed
// pattern around its home base and works the radio dialogue through the vessel's displays only
// (button labels, key presses, the screen annotation), round after round:
//
//   contact the tower -> approach -> pad -> touchdown -> ground: contact, sign off -> tower:
//   contact, departure -> take-off -> sign off -> planet: contact, distance request, sign off
//   -> out to 11..16 km -> retune COM1 to the tower with the "Comms Radio" display -> again.
//
// Flying writes the vessel state directly (between steps, before the modules run); inputs are
// given after the step, at most one per step and after a short reaction time. What the pilot
// hears is the newest lines of its vessel's annotation, which the host reports as they change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/OrbiterAPI.h"

namespace zsim {
class Base;
class Display;
class Vessel;
class World;
}  // namespace zsim

namespace bench {

struct Station {
    std::string name;  // "B001_TWR"
    int channel = 0;
    OBJHANDLE object = nullptr;  // the base or the planet
};

// Counts over a pilot's life; read by the population.
struct PilotStats {
    long contacts = 0;    // replies to a contact call ("Roger", "Welcome back")
    long approaches = 0;  // pads assigned
    long landings = 0;    // touchdowns reported
    long departures = 0;  // "proceed on own navigation"
    long signOffs = 0;    // "Roger. Signing Off."
    long rounds = 0;      // back at the tower for the next approach
    long stalls = 0;      // a step of the dialogue repeated after no answer came
};

class Pilot {
public:
    // Called once for every controller that answers a contact call: the controller now keeps a
    // record of this vessel for good.
    using SignedOnFn = std::function<void(const Pilot&, const Station&)>;

    Pilot(zsim::World& world, zsim::Vessel& vessel, zsim::Base& home, Station tower, Station ground,
          Station planet, std::uint64_t seed, double openAt, SignedOnFn signedOn);

    // Before the modules' step: moves the vessel.
    void Fly(double simt, double dt);
    // After the step: reads what changed and gives at most one input.
    void Act(double simt);
    // The annotation changed during the step (set from the host's signal; only a flag).
    void MarkHeard() { heard_ = true; }

    zsim::Vessel& GetVessel() const { return *vessel_; }
    zsim::Display& TrafficDisplay() const;
    zsim::Display& RadioDisplay() const;
    const std::string& Name() const { return name_; }
    const PilotStats& Stats() const { return stats_; }
    const char* PhaseName() const;
    double PhaseAge(double simt) const { return simt - phaseTime_; }
    // The annotation lines the pilot saw last (newest last).
    const std::vector<std::string>& Lines() const { return lines_; }
    NOTEHANDLE Note() const { return note_; }
    bool Opened() const { return phase_ != Phase::Closed; }
    // Verbose: every phase change and stall to stderr.
    static void SetTrace(bool on);
    // The planet is called on every n-th round (4 by default).
    static void SetPlanetEvery(long rounds);

private:
    enum class Phase {
        Closed,            // display not opened yet
        AwaitPrompt,       // waiting for the contact prompt (CNTC) after a COM change
        AwaitReply,        // contact sent, waiting for "Roger" / "Welcome back"
        RequestApproach,   // waiting for ACLR to be offered
        AwaitGranted,      // ACLR sent
        AwaitPad,          // granted, waiting for the pad
        Final,             // flying to the pad and landing
        TuneGround,        // SCOM to ground
        GroundSignOff,     // SO to ground
        AwaitSignedOff,    // SO sent, waiting for "Roger. Signing Off."
        TuneTower,         // SCOM back to the tower
        SelectBase,        // base list: the nearest base becomes the destination
        RequestDeparture,  // DCLR
        AwaitTakeoff,      // DCLR sent
        AwaitProceed,      // climbing
        TowerSignOff,      // SO to the tower
        TunePlanet,        // SCOM to the planet
        RequestDistance,   // RDIS to the planet
        AwaitDistance,     // RDIS sent
        PlanetSignOff,     // SO to the planet
        Outbound,          // flying out before turning back
        Retune,            // COM1 back to the tower on the Comms Radio display
    };
    enum class Leg { Arrival, Ground, Departure, Planet };
    enum class Flight { Hover, Inbound, ToPad, Landed, Climb, Outbound };

    zsim::World* world_;
    zsim::Vessel* vessel_;
    zsim::Base* home_;
    Station tower_;
    Station ground_;
    Station planet_;
    std::string name_;
    std::mt19937_64 rng_;
    double openAt_;
    SignedOnFn signedOn_;
    NOTEHANDLE note_ = nullptr;

    Phase phase_ = Phase::Closed;
    double phaseTime_ = 0.0;
    Leg leg_ = Leg::Arrival;
    const Station* station_ = nullptr;  // who the pending call goes to
    double nextInput_ = 0.0;            // reaction time: no input before this
    Phase promptFrom_ = Phase::Retune;  // what brought up the prompt being waited for
    int selectStep_ = 0;
    int com1_ = -1;       // COM1 as read from the Comms Radio display
    bool nudge_ = false;  // retune even when COM1 is on the channel already
    bool heard_ = false;
    std::vector<std::string> lines_;
    PilotStats stats_;

    Flight flight_ = Flight::Hover;
    int pad_ = -1;
    double outBearing_ = 0.0;
    double outDistance_ = 12000.0;
    long planetOffset_ = 0;

    void SetPhase(Phase phase, double simt);
    void Stall(Phase back, double simt);
    void Hear(const std::string& line, double simt);
    void Decide(double simt);
    bool PressCode(const char* code);
    bool Offers(const char* code) const;
    bool Key(zsim::Display& display, char c);
    bool ReadCom1();
    std::vector<std::string> NewLines();
    void AfterReply(double simt);
    void AfterSignOff(double simt);
    double DistanceToHome() const;
    double Reaction();
};

}  // namespace bench
