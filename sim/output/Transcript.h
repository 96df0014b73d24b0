// The radio transcript of a run: every distributed transmission, every change of a vessel's
// radio state and annotation, every key and button pressed, every touchdown and lift-off and
// every NAV or transponder retune, in the order they happen.
//
// Two views of the same events: JSON Lines for programs (docs/transcript.md) and one line per
// event for people. Both are written as the events come, so a run that is stopped keeps what it
// had.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct ZentrelTransmission;

namespace zsim {

struct TxRecord {
    int channel = 0;
    double mhz = 0.0;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::string kind;  // "message", "list" or "request"
    std::string text;
    bool delivered = false;
    std::vector<std::string> codes;  // for lists
};

// A transmission as the display module reports it (its texts are the module's, valid only during
// the report) copied into a record; `mhz` is its channel's frequency.
TxRecord TxRecordOf(const ZentrelTransmission& e, double mhz);

class Transcript {
public:
    // Either stream may be null. `verbose` adds the annotation changes and the pilots' notes to
    // the human lines.
    Transcript(std::ostream* json, std::ostream* human, bool verbose = false);

    void Tx(double t, const TxRecord& tx);
    void State(double t, const std::string& vessel, const std::string& state);
    void Annotation(double t, const std::string& vessel, const std::string& text);
    // `meaning` (a command's code, say) is shown to people only.
    void Key(double t, const std::string& vessel, int display, const std::string& key,
             const std::string& meaning = {});
    // `label` is what the button showed; only people see it.
    void Button(double t, const std::string& vessel, int display, int button,
                const std::string& label);
    // A display opened in a mode, or closed (`mode` empty).
    void Display(double t, const std::string& vessel, int display, const std::string& mode);
    void Focus(double t, const std::string& vessel);
    // base and pad (1-based) when landed on a pad
    void Flight(double t, const std::string& vessel, bool landed,
                const std::optional<std::string>& base, std::optional<int> pad);
    void Tune(double t, const std::string& vessel, const std::string& radio, double mhz);
    // A vessel created in the middle of the run, or deleted.
    void VesselChange(double t, const std::string& vessel, bool created);
    // The pilot spoke into the radio at `display`'s Traffic Control page: the words heard
    // (empty for none), the command they asked for (empty for none) or why none was sent.
    void Said(double t, const std::string& vessel, int display, const std::string& heard,
              const std::string& code, const std::string& why);
    // For people only, in verbose mode: what a pilot is about.
    void Note(double t, const std::string& vessel, const std::string& text);
    void End(double t, long long steps, double wallSeconds, const std::string& reason);

    // Leaves the annotation events out of the JSON Lines (people still see them with -v): in a
    // long crowded run they are nearly all of the file.
    void LeaveOutAnnotations() { annotations_ = false; }

    // "[01:02:03.4]" for a simulation time in seconds.
    static std::string Clock(double t);

private:
    void HumanLine(double t, const std::string& text);

    std::ostream* json_;
    std::ostream* human_;
    bool verbose_;
    bool annotations_ = true;
};

}  // namespace zsim
