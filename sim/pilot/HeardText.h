// What a pilot makes of one line of radio text, as it appears in the annotation and the comms
// history: who speaks, to whom, and what it means for the flight. Texts arrive already expanded
// (a name where the template had %TO%, full stops after names lost, one trailing space).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zsim {

enum class Heard {
    Unknown,
    Blank,
    // contact and sign-off
    ContactRequest,   // a pilot calling a controller (our own call comes back as text)
    ContactAccepted,  // "X - Roger V"
    WelcomeBack,      // "X - Welcome back V"
    SignOffRequest,   // "X - V signing off."
    SignedOff,        // "X - V Roger. Signing Off."
    NotUnderControl,  // "X - V not under my control."
    CannotHandle,     // "X - I cannot handle your request."
    NotIdentified,    // "X - V not identified on my radar."
    PerformSignOn,    // "Please perform Sign-On procedure." (follows NotIdentified)
    LeavingAirspace,  // "X - V You are leaving my airspace. Sign-off approved."
    // approach and landing
    ApproachRequest,     // "V - Request Approach to B"
    ApproachGranted,     // "X - V Permission for approach granted."
    StandByApproach,     // "Please stand by for approach procedures."
    TurnHeading,         // "V Please turn heading N."
    ReduceSpeed,         // "V Please reduce speed to under N m/s."
    ClearedApproachPad,  // "V You are cleared for Approach to Landing Pad N."
    NoFreePad,           // "V No free Landing pad available. Please hold position."
    ClearedLanding,      // "V You are cleared for Landing on Pad N."
    HoldPosition,        // "V Please hold position."
    InitiateTouchdown,   // "V Please initiate touchdown procedures"
    Touchdown,           // "V Touchdown. Please initiate engine shutdown."
    ContactGround,       // "V Contact ground for further assitance."
    // departure
    DepartureRequest,      // "V - Request Clearance to B"
    DepartureGranted,      // "X - V Permission to B granted."
    StandByTakeoff,        // "Please stand by for take-off clearance."
    TakeOffAndHold,        // "V Plase take-off and hold at N."
    ProceedOwnNavigation,  // "V Please proceed to B on own navigation."
    // information
    DirectionRequest,  // "V - Request direction to B"
    DistanceRequest,   // "V - Request distance to B"
    HeadingInfo,       // "V - Heading to B is N."
    DistanceInfo,      // "V - Distance to B is 12K."
};

struct HeardText {
    Heard kind = Heard::Unknown;
    std::string from;        // the speaking station, when the text names it
    std::string to;          // the vessel (or station) addressed; empty when the text names nobody
    std::string base;        // a base the text names
    double number = 0.0;     // heading, speed, pad, altitude
    bool hasNumber = false;  // false also when a cut line lost it
    std::string text;        // the line as heard, trimmed
};

// One text a controller sends, as the controller module writes it (see HeardText.cpp): what
// ParseHeard recognises, and what a test holds against the controller module's sources.
struct Phrase {
    Heard kind;
    const char* text;        // "%TO% Please turn heading %1.0f."
    const char* mayBeEmpty;  // a macro the text is also heard without, or null
};
std::span<const Phrase> Phrases();

// How a line ends: whole, or cut at the edge of a display (the comms history page shows 39
// characters of a line), either after a whole word or in the middle of one.
enum class Cut { None, AtWord, MidWord };

// Reads one heard line. Unknown texts come back as Heard::Unknown with only `text` set. A cut line
// is taken for the message it begins when enough of that message's words are there; a number cut
// in the middle is not trusted, so such a line stays unknown.
HeardText ParseHeard(std::string_view line, Cut cut = Cut::None);

const char* HeardName(Heard kind);

// Lines of a text shown in an annotation ("line\nline\n").
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zsim
