// What the cockpit page shows of a run, as JSON text: the state (time, every vessel, and the
// focus vessel's displays, flight panel, guidance and annotation), the world's bases, and each
// transmission as the radio log shows it. Reads the run, so it is used on the simulation
// thread only; the text it returns is what crosses to the HTTP threads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/audio/PilotRequests.h"
#include "sim/output/Transcript.h"
#include "sim/run/Guidance.h"
#include "sim/run/ScreenCapture.h"

namespace zsim {

class ScenarioRun;
class Vessel;

class PageState {
public:
    explicit PageState(ScenarioRun& run) : run_(run) {}

    // The state; `names` gets the names of the world's vessels.
    std::string State(bool paused, double warp, std::vector<std::string>& names);
    // The bodies and their bases with the pads; they do not change during a run.
    std::string World() const;
    // `seq`: the transmission's number in the run, from 0, by which the page can ask for more of
    // it (its speech, say).
    static std::string Transmission(std::uint64_t seq, double t, const TxRecord& tx);

    // A transmission as its addressee hears it: a pad assigned to it, say.
    void Heard(const TxRecord& tx);

    // The vessel the page shows: the focus, or the world's first vessel when none has it.
    zsim::Vessel* Focus() const;
    // The display captures are of the old focus vessel's displays: drop them.
    void FocusChanged();
    // What the pilot said last by push-to-talk, and what came of it: the state's "said".
    void Said(const audio::Understood& u);

private:
    ScenarioRun& run_;
    CachedCapture captures_[2];                 // the focus vessel's displays as last read
    std::map<std::string, Guidance> guidance_;  // by vessel name
    audio::Understood said_;
    std::uint64_t saidCount_ = 0;  // push-to-talk recordings so far
};

}  // namespace zsim
