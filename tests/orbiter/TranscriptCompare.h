// Compares a plan's transcript from the simulator with the same plan's transcripts from
// zentrel-sim, run with several seeds over the same world.
//
// What must agree is each vessel's dialogue: the transmissions it sends and is sent (channel,
// sender, addressee, kind, text, offered codes, delivered or not), its radio's state changes, its
// touchdowns and lift-offs (base and pad), its creation and deletion and its NAV and transponder
// retunes, in their order. The towers answer after random delays (up to 10 s), and the random
// numbers of the two hosts differ, so a dialogue may come out differently with another seed (one
// more "Please hold position." reminder, say): the simulator's must be one that zentrel-sim also
// produces, with at least one of the seeds. A heading a tower gives ("Please turn heading 269.")
// is the bearing from where the vessel is when the tower's procedure runs, after its random delay,
// so headings may differ by up to kHeadingSlack degrees; every other word and number must agree.
//
// When each event happens may differ as far as the random delays let it: the simulator's time of
// an event must lie within the earliest and the latest time zentrel-sim gave it over the seeds
// whose dialogue is the same, widened by a margin for what the hosts do differently (the caller
// states it: steps, display refresh).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zsim::orbiter {

constexpr int kHeadingSlack = 3;

struct DialogueEvent {
    double t = 0.0;
    std::string what;  // everything that must agree, as one line
};

// Each vessel's dialogue, and the run's end (under the name "(end)": why the run ended).
using Dialogue = std::map<std::string, std::vector<DialogueEvent>>;

class TranscriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a transcript (docs/transcript.md); throws TranscriptError when the file cannot be read,
// a line is no JSON object or the end record is missing (a run that did not end cleanly).
Dialogue ReadDialogue(const std::string& path);

struct Verdict {
    bool agrees = false;
    std::string report;  // for people: what agrees, where it differs, which times are off
};

// Whether two events' lines agree: equal, but for headings within kHeadingSlack degrees.
bool SameEvent(const std::string& a, const std::string& b);

Verdict CompareDialogues(const Dialogue& candidate, const std::vector<Dialogue>& references,
                         double margin);

}  // namespace zsim::orbiter
