// The dialogue explorer's matrix: every controller kind, every situation of the vessel, every
// request code the display can send, with and without a selected base. Each cell is run in a
// process of its own, forked from a world that has been flown into the cell's situation, so a
// crash, a sanitizer report or a leak in one cell is that cell's finding and nothing else's.
//
// Kinds, situations and requests are tables (kKinds, kSituations, kRequests); the cells that a
// kind cannot reach are marked in its situation row instead of run.
#pragma once

#include <string>
#include <vector>

namespace explorer {

enum class Variant { kTwoModules, kSingleModule };

struct Kind {
    const char* id;
    const char* title;
    Variant variant;
    bool tower;   // the configuration gives the base a tower
    bool ground;  // ... and a ground controller
    // Whom the vessel talks to: "planet", "tower" or "ground".
    const char* target;
};

struct Situation {
    const char* id;
    const char* title;
};

struct Request {
    const char* code;
    bool needsBase;  // as the command is made when no controller offers it
};

extern const std::vector<Kind> kKinds;
extern const std::vector<Situation> kSituations;
extern const std::vector<Request> kRequests;

// What one cell saw within its window after the request left the display.
struct Cell {
    std::string kind;
    std::string situation;
    std::string request;  // "" for the control cell: the same window with nothing sent
    bool withBase = true;

    bool reached = true;              // false: the kind cannot be in this situation (see `note`)
    std::string note;                 // why a situation is not reached, or how it was set up
    bool offered = false;             // the controller offered the code at the moment it was sent
    bool needsBase = false;           // the command as the display held it needs a selected base
    bool sent = false;                // the request went on the air
    bool delivered = false;           // ... and its addressee's radio was on the channel
    double altitude = 0.0;            // of the vessel when the request was sent, metres
    std::vector<std::string> heard;   // texts to or about the vessel, in order
    bool listReceived = false;        // a command list reached the vessel in the window
    std::vector<std::string> before;  // codes offered before the request
    std::vector<std::string> after;   // codes offered at the end of the window
    std::string state;                // the display's state at the end of the window
    std::string effect;               // on-board change: "COM1 121.50", "NAV1 110.10", ...
    bool crashed = false;
    std::string crash;  // how the cell's process ended when it crashed
    int leaks = -1;     // objects leaked at the end of the cell; -1 when not checked
};

struct Options {
    std::string zentrelPath;
    std::string tarnholdPath;
    std::string singlePath;
    int jobs = 4;
    double window = 30.0;  // seconds of simulation time each cell waits for its answer
    unsigned long long seed = 17;
    bool verbose = false;
};

// Runs every cell; the results come back in table order (kind, situation, request, base).
std::vector<Cell> RunMatrix(const Options& options);

}  // namespace explorer
