// The automatic pilot: flies the radio dialogue the way a person at the controls would, with only
// what a person has. It hears the radio through the screen annotation (or, when its vessel lacks
// the focus, through the comms history page on its second display), reads the displays' text and
// button labels, presses keys and buttons, reads its own flight instruments and the published
// chart of the bases, and sets the flight targets (heading, speed, altitude). It never looks at
// the modules' objects.
//
// The host calls Look() at the pilot's own pace (a few times a second); each look may give one
// display input and always gives the flight targets. A person's reaction time separates what
// the pilot hears or sees from what it does about it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "sim/flight/FlightModel.h"
#include "sim/output/Screen.h"
#include "sim/pilot/HeardText.h"

namespace zsim {

// What the pilot reads off a Traffic Control main page.
struct MainPage {
    bool valid = false;
    std::string state;
    std::string controller;
    std::string selectedBase;
};

// The published chart: where the bases and their pads are.
struct ChartPad {
    SurfacePoint pos;
    std::optional<double> ils;  // MHz
};
struct ChartBase {
    std::string name;
    std::string body;
    SurfacePoint pos;
    std::vector<ChartPad> pads;
};
struct Chart {
    std::vector<ChartBase> bases;
    const ChartBase* Find(const std::string& name) const;
};

// What the pilot perceives in one look.
struct PilotSenses {
    double time = 0.0;
    // the flight instruments
    SurfacePoint pos;
    double alt = 0.0;
    double heading = 0.0;  // rad
    double airspeed = 0.0;
    bool landed = false;
    std::vector<double> nav;  // NAV receivers' frequencies, MHz
    std::string body;
    double bodyRadius = 0.0;  // of that body, from the world
    // the screen annotation; only the pilot of the focus vessel sees it
    bool focus = true;
    std::string annotation;
    // Stays while `annotation` is the same text (a number the host gives no other text of the
    // vessel); 0 when not known, and the text is compared instead.
    std::uint64_t annotationVersion = 0;
    // the vessel's two displays; null when a display is not open in a mode of ours
    const ScreenImage* display1 = nullptr;
    const ScreenImage* display2 = nullptr;
};

// One thing the pilot does with a display.
struct PilotInput {
    enum class Kind { Open, Key, Button };
    Kind kind = Kind::Key;
    int display = 1;
    std::string mode;  // Open: "Traffic Control"
    std::string key;   // Key: a character as typed, or "Return"
    int button = 0;    // Button: 0 to 11
};

struct PilotDecision {
    std::optional<PilotInput> input;
    FlightTargets targets;
};

// Round after round at one base, as the benchmark's population flies: approach and land, sign on
// and off with ground, back to the tower for a departure to the same base, take off, sign off,
// on some rounds the planet controller (a distance request), out to a point off the base, and
// back to the tower for the next approach.
struct PilotRounds {
    std::string home;
    double outBearing = 0.0;       // rad from home, to where a round turns back
    double outDistance = 12000.0;  // m
    long planetEvery = 4;          // the planet is called when (round + planetOffset) % this is 0
    long planetOffset = 0;
};

// What the pilot got done, counted as it hears the answers (for benchmarks and soaks).
struct PilotCounts {
    long contacts = 0;    // sign-ons answered
    long approaches = 0;  // pads assigned
    long landings = 0;    // touchdowns reported
    long departures = 0;  // "proceed on own navigation"
    long signOffs = 0;    // sign-offs answered
    long rounds = 0;      // rounds flown (PilotRounds)
    long retries = 0;     // requests made again after no answer came
};

class AutoPilot {
public:
    // `cruise` is what the vessel was doing when the pilot took over; it keeps that until told
    // otherwise.
    AutoPilot(std::string vessel, std::optional<std::string> destination, Chart chart,
              FlightTargets cruise);

    PilotDecision Look(const PilotSenses& senses);

    // A new wish from outside (a scenario's "fly" event): the pilot keeps these targets while it
    // has no instruction of its own.
    void SetCruise(const FlightTargets& cruise) { cruise_ = cruise; }
    // Flies rounds at a base for good instead of stopping once landed (given before the first
    // look); the destination is then not used.
    void FlyRounds(PilotRounds rounds) { rounds_ = std::move(rounds); }

    bool Done() const { return phase_ == Phase::Done; }
    const char* PhaseName() const;
    const PilotCounts& Counts() const { return counts_; }
    // The controller that accepted the pilot last ("Alpha_TWR"); empty before any.
    const std::string& Station() const { return station_; }
    // The newest lines heard (at most kHeardKept) and what the pilot took them to mean, for the
    // verbose log and tests. Older ones are let go: on a crowded channel a pilot hears every
    // vessel's dialogue, and a long run must not pile them up.
    static constexpr std::size_t kHeardKept = 64;
    const std::deque<HeardText>& Heard() const { return heard_; }

    // Exposed for tests: the lines of `after` that are new compared with `before` when both are
    // the newest lines of one scrolling buffer.
    static std::vector<std::string> AppendedLines(const std::vector<std::string>& before,
                                                  const std::vector<std::string>& after);
    // Where those new lines begin in `after` (its size when there are none).
    static std::size_t AppendedFrom(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after);

private:
    enum class Phase {
        Boot,                // opening the display, waiting for the radio
        Connecting,          // waiting for "Communicating" to call the controller
        Contacting,          // called, waiting for the reply
        RequestingApproach,  // asked for the approach
        Approaching,         // cleared, following instructions until a pad is assigned
        Holding,             // no free pad
        Final,               // flying to the assigned pad
        OverPad,             // holding position over the pad
        Landing,             // touchdown procedures
        Landed,              // on the pad, waiting to be handed to ground
        SwitchingToGround,   // taking the COM change to ground
        SigningOff,          // signed on with ground, signing off
        SwitchingToTower,    // back to the tower for the departure
        SelectingDestination,
        RequestingDeparture,
        Departing,          // taking off, waiting to proceed
        LeavingTower,       // proceeding, signing off from the departure tower
        TuningDestination,  // tuning COM1 to the destination's tower
        SwitchingToPlanet,  // rounds: taking the COM change to the planet after the tower
        AskingDistance,     // rounds: asked the planet for the distance to the base
        Outbound,           // rounds: flying out to where the round turns back
        Done,
    };
    enum class Flight {
        Keep,
        Parked,
        ApproachBase,
        ToPad,
        OverPad,
        Land,
        Climb,
        Cruise,
        Hover,
        Outbound
    };

    // The hands: one goal on the displays at a time, reached through whatever pages it takes.
    enum class Goal { None, Press, SelectBase, TuneTower };

    // What a pilot who takes over in the middle of a dialogue gathers from the lines still on
    // the screen before touching anything (the latest of each kind counts).
    struct Recalled {
        bool approachGranted = false;
        bool hold = false;
        bool touchdown = false;
        bool departing = false;
        bool proceeding = false;
    };

    void SetPhase(Phase phase, double time);
    void Recall(const HeardText& heard);
    bool Resume(const PilotSenses& senses, const std::string& station);
    void ResumeAirborneAtTower(const PilotSenses& senses);
    void Hear(const HeardText& heard, const PilotSenses& senses);
    bool HearSignOn(const HeardText& heard, const PilotSenses& senses);
    bool HearArrival(const HeardText& heard, const PilotSenses& senses);
    bool HearDeparture(const HeardText& heard, const PilotSenses& senses);
    void Instructed(const HeardText& heard);  // a heading or speed the tower gave
    void AfterContact(const std::string& station, const PilotSenses& senses);
    // Where a departure from `here` goes: none when the pilot stays.
    std::optional<std::string> DepartureFrom(const std::string& here) const;
    void LeftTower(const PilotSenses& senses);
    void TurnBack(const PilotSenses& senses);
    std::optional<SurfacePoint> TurningPoint(const PilotSenses& senses) const;
    void Decide(const PilotSenses& senses);
    void DecideConnecting(const PilotSenses& senses, const MainPage& main, double inPhase);
    void DecideOnFinal(const PilotSenses& senses);
    std::optional<std::string> NearestBase(const PilotSenses& senses) const;
    std::optional<PilotInput> Hands(const PilotSenses& senses);
    std::optional<PilotInput> PressCommand(const ScreenImage& screen, const PilotSenses& senses);
    std::optional<PilotInput> SelectBaseOnList(const ScreenImage& screen);
    std::optional<PilotInput> TuneToTower(const ScreenImage& screen);
    std::optional<PilotInput> TowardMainPage(const ScreenImage& screen);
    std::optional<PilotInput> TowardBaseList(const ScreenImage& screen);
    std::optional<PilotInput> HighlightOnBaseList(const ScreenImage& screen,
                                                  const std::string& name, bool* done);
    FlightTargets Fly(const PilotSenses& senses);
    double Limited(double speed) const;
    void SetGoal(Goal goal, std::string what, double time);
    // The heard lines as they stand into `lines`, unless what they are read from (the comms
    // history's capture, or the annotation's text) is the one read last time: false then, and
    // `lines` is left alone.
    bool ReadHeardLines(const PilotSenses& senses, bool force, std::vector<std::string>& lines);
    // What the displays show, read once per capture.
    void See(const PilotSenses& senses);
    const std::string& Title1() const { return seen_[0].title; }
    bool OnPage(int display, const char* title) const;

    std::string vessel_;
    std::optional<std::string> destination_;
    std::optional<PilotRounds> rounds_;
    Chart chart_;
    FlightTargets cruise_;
    PilotCounts counts_;

    Phase phase_ = Phase::Boot;
    double phaseTime_ = 0.0;
    Flight flight_ = Flight::Keep;

    // what the pilot knows from the radio
    std::vector<std::string> lastLines_;
    std::vector<std::string> lines_;  // the look's own, its buffers kept from look to look
    // what lastLines_ was read from
    bool linesFromHistory_ = false;
    std::uint64_t linesCapture_ = 0;
    std::string linesAnnotation_;
    std::uint64_t linesAnnotationVersion_ = 0;
    std::deque<HeardText> heard_;
    bool lastAddressedToMe_ = false;
    std::string station_;                     // the controller that accepted us last
    std::optional<std::string> landingBase_;  // where the pilot means to land next
    std::string departureTo_;                 // the base the departure asked for goes to
    std::optional<double> toldHeading_;       // rad
    std::optional<double> speedLimit_;        // m/s
    int pad_ = -1;                            // assigned pad, 0-based
    double holdAlt_ = 500.0;
    double entryAlt_ = 0.0;  // altitude when the approach began
    bool navTuned_ = false;
    bool groundWanted_ = false;
    bool planetLeg_ = false;  // rounds: this round calls the planet
    // Until the pilot first acts it may be taking over a dialogue already under way.
    bool fresh_ = true;
    Recalled recalled_;

    // what the displays showed at the last look, by capture
    struct Seen {
        const ScreenImage* image = nullptr;
        std::uint64_t capture = 0;
        std::string title;     // PageTitle()
        bool traffic = false;  // in the Traffic Control mode
    };
    Seen seen_[2];
    MainPage main_;  // display 1's main page, read with seen_[0]

    // the hands
    Goal goal_ = Goal::None;
    std::string goalWhat_;
    int goalStep_ = 0;
    bool goalFailed_ = false;  // the last goal was given up (a command never offered)
    double nextAction_ = 0.0;
    double lastRequest_ = -1e9;
    bool wantsHistory_ = false;
};

}  // namespace zsim
