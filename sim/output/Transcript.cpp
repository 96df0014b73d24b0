/*
 * Reports simulation events on two optional streams: one JSON object per line for programs, and a
 * sentence with a clock for people. Apart from Note, which has no JSON form, the event methods
 * start an object with Event, add their fields and write it, then hand their text to HumanLine.
 * Annotations reach the JSON only while annotations_ is set, and annotations and notes reach
 * people only when verbose_ is. Human lines are flushed one by one, the JSON stream only in End.
 */
#include "sim/output/Transcript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "library/util/Diagnostics.h"

namespace zsim {

// A null sender or receiver is left unset, which Tx writes as null in JSON and as "?" for people.
// Kind and text get a default instead, because Tx uses them without a test.
TxRecord TxRecordOf(const ZentrelTransmission& e, double mhz) {
    TxRecord tx;
    tx.channel = e.channel;
    tx.mhz = mhz;
    if (e.from)
        tx.from = e.from;
    if (e.to)
        tx.to = e.to;
    tx.kind = e.kind ? e.kind : "message";
    tx.text = e.text ? e.text : "";
    tx.delivered = e.delivered != 0;
    // A null array counts as empty whatever codeCount says. A null entry becomes an empty code, so
    // the others keep their positions.
    for (int i = 0; i < e.codeCount && e.codes; ++i)
        tx.codes.emplace_back(e.codes[i] ? e.codes[i] : "");
    return tx;
}

namespace {

using Json = nlohmann::ordered_json;

// Simulation times are sums of steps; rounding to the microsecond keeps their printed form short
// and the same on every machine.
double Seconds(double t) {
    return std::round(t * 1e6) / 1e6;
}
// Two decimals, so 121.499999 is written as 121.5 in JSON and as 121.50 for people.
double Megahertz(double mhz) {
    return std::round(mhz * 100.0) / 100.0;
}

// ordered_json keeps the order of insertion, so a line begins with t and ev and the other fields
// follow as the caller adds them.
Json Event(double t, const char* ev) {
    Json j;
    j["t"] = Seconds(t);
    j["ev"] = ev;
    return j;
}

// The key stays in the object with an explicit null, so readers need not test whether it exists.
Json OrNull(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

// Strips spaces only; tabs and line breaks stay. In "  AB " the first letter is at 2 and the last
// at 3, giving a length of 2.
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Transcript::Transcript(std::ostream* json, std::ostream* human, bool verbose)
    : json_(json), human_(human), verbose_(verbose) {}

std::string Transcript::Clock(double t) {
    // Rounded once, before the split into fields, so seconds never show as 60: 59.96 becomes 600
    // tenths and prints [00:01:00.0]. Negative times print as zero, and hours run on past 24.
    long long tenths = std::llround(std::max(0.0, t) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "[%02lld:%02lld:%02lld.%lld]", tenths / 36000,
                  tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
    return text;
}

// Does nothing without a human stream, so callers need no test of their own. The flush makes a
// line visible as soon as its event happens.
void Transcript::HumanLine(double t, const std::string& text) {
    if (human_)
        *human_ << Clock(t) << ' ' << text << '\n' << std::flush;
}

void Transcript::Tx(double t, const TxRecord& tx) {
    if (json_) {
        Json j = Event(t, "tx");
        j["ch"] = tx.channel;
        j["mhz"] = Megahertz(tx.mhz);
        j["from"] = OrNull(tx.from);
        j["to"] = OrNull(tx.to);
        j["kind"] = tx.kind;
        j["text"] = tx.text;
        j["delivered"] = tx.delivered;
        // Present only for lists, where an offer of nothing is written as an empty array.
        if (tx.kind == "list")
            j["codes"] = tx.codes;
        *json_ << j.dump() << '\n';
    }
    if (human_) {
        char frequency[16];
        // Padded to six characters so the columns line up: 99.5 prints as " 99.50" under "121.50".
        std::snprintf(frequency, sizeof frequency, "%6.2f", Megahertz(tx.mhz));
        std::string line = std::string(frequency) + "  " + tx.from.value_or("?") + " > " +
                           tx.to.value_or("?") + "  ";
        // A list shows its codes in place of its text, which then appears only in the JSON.
        if (tx.kind == "list") {
            line += "[offers";
            for (const std::string& code : tx.codes)
                line += " " + code;
            if (tx.codes.empty())
                line += " nothing";
            line += "]";
        } else {
            line += Trimmed(tx.text);
        }
        if (!tx.delivered)
            line += "  (not delivered)";
        HumanLine(t, line);
    }
}

void Transcript::State(double t, const std::string& vessel, const std::string& state) {
    if (json_) {
        Json j = Event(t, "state");
        j["vessel"] = vessel;
        j["state"] = state;
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + "  radio " + state);
}

void Transcript::Annotation(double t, const std::string& vessel, const std::string& text) {
    if (json_ && annotations_) {
        Json j = Event(t, "annotation");
        j["vessel"] = vessel;
        j["text"] = text;
        *json_ << j.dump() << '\n';
    }
    if (verbose_) {
        // Folds the annotation into one line, skipping blank ones: "A", an empty line and " B "
        // become "A | B". The JSON keeps the text as it came.
        std::string shown;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = Trimmed(text.substr(start, end - start));
            if (!line.empty())
                shown += (shown.empty() ? "" : " | ") + line;
            // Steps over the line break; after the last piece this lies past the end and stops the
            // loop.
            start = end + 1;
        }
        HumanLine(t, vessel + "  annotation: " + shown);
    }
}

void Transcript::Key(double t, const std::string& vessel, int display, const std::string& key,
                     const std::string& meaning) {
    if (json_) {
        Json j = Event(t, "input");
        j["vessel"] = vessel;
        j["display"] = display;
        j["key"] = key;
        *json_ << j.dump() << '\n';
    }
    // Keys other than Return are quoted, which makes a space visible. The meaning is told to
    // people only.
    HumanLine(t, vessel + "  display " + std::to_string(display) + " key " +
                     (key == "Return" ? key : "'" + key + "'") +
                     (meaning.empty() ? "" : " (" + meaning + ")"));
}

void Transcript::Button(double t, const std::string& vessel, int display, int button,
                        const std::string& label) {
    if (json_) {
        // Shares the "input" event with Key; a reader tells them apart by whether "button" or
        // "key" is there.
        Json j = Event(t, "input");
        j["vessel"] = vessel;
        j["display"] = display;
        j["button"] = button;
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + "  display " + std::to_string(display) + " button " +
                     std::to_string(button) + (label.empty() ? "" : " (" + label + ")"));
}

void Transcript::Display(double t, const std::string& vessel, int display,
                         const std::string& mode) {
    if (json_) {
        Json j = Event(t, "display");
        j["vessel"] = vessel;
        j["display"] = display;
        // An empty mode means the display was closed.
        j["mode"] = mode.empty() ? Json(nullptr) : Json(mode);
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + "  display " + std::to_string(display) +
                     (mode.empty() ? " closed" : " opens " + mode));
}

void Transcript::Focus(double t, const std::string& vessel) {
    if (json_) {
        Json j = Event(t, "focus");
        j["vessel"] = vessel;
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + "  takes the focus");
}

void Transcript::Flight(double t, const std::string& vessel, bool landed,
                        const std::optional<std::string>& base, std::optional<int> pad) {
    if (json_) {
        Json j = Event(t, "flight");
        j["vessel"] = vessel;
        j["status"] = landed ? "landed" : "airborne";
        // Base and pad are recorded as given, even in the air. The human line names them only
        // after a landing, and the pad only along with a base.
        j["base"] = OrNull(base);
        j["pad"] = pad ? Json(*pad) : Json(nullptr);
        *json_ << j.dump() << '\n';
    }
    std::string text = vessel + (landed ? "  landed" : "  airborne");
    if (landed && base)
        text += " at " + *base + (pad ? " pad " + std::to_string(*pad) : "");
    HumanLine(t, text);
}

void Transcript::VesselChange(double t, const std::string& vessel, bool created) {
    if (json_) {
        Json j = Event(t, "vessel");
        j["vessel"] = vessel;
        j["change"] = created ? "created" : "deleted";
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + (created ? "  created" : "  deleted"));
}

void Transcript::Tune(double t, const std::string& vessel, const std::string& radio, double mhz) {
    if (json_) {
        Json j = Event(t, "tune");
        j["vessel"] = vessel;
        j["radio"] = radio;
        j["mhz"] = Megahertz(mhz);
        *json_ << j.dump() << '\n';
    }
    char frequency[16];
    // Same rounding as in Tx but no padding, as the number ends a sentence.
    std::snprintf(frequency, sizeof frequency, "%.2f", Megahertz(mhz));
    HumanLine(t, vessel + "  " + radio + " tuned to " + frequency);
}

void Transcript::Said(double t, const std::string& vessel, int display, const std::string& heard,
                      const std::string& code, const std::string& why) {
    if (json_) {
        Json j = Event(t, "said");
        j["vessel"] = vessel;
        j["display"] = display;
        j["heard"] = heard;
        // An empty code means that nothing matched, and only then is there a "why".
        j["code"] = code.empty() ? Json(nullptr) : Json(code);
        if (code.empty())
            j["why"] = why;
        *json_ << j.dump() << '\n';
    }
    HumanLine(t, vessel + "  said \"" + heard +
                     "\": " + (code.empty() ? "nothing matched (" + why + ")" : "sends " + code));
}

void Transcript::Note(double t, const std::string& vessel, const std::string& text) {
    if (verbose_)
        HumanLine(t, vessel + "  (" + text + ")");
}

void Transcript::End(double t, long long steps, double wallSeconds, const std::string& reason) {
    if (json_) {
        Json j = Event(t, "end");
        j["steps"] = steps;
        j["reason"] = reason;
        // Milliseconds here, tenths for people: 12.3456 gives 12.346 and 12.3. Wall time differs
        // from run to run, so this field can differ between otherwise equal transcripts.
        j["wall"] = std::round(wallSeconds * 1000.0) / 1000.0;
        *json_ << j.dump() << '\n' << std::flush;
    }
    char wall[32];
    std::snprintf(wall, sizeof wall, "%.1f", wallSeconds);
    HumanLine(t, "end: " + reason + " after " + std::to_string(steps) + " steps (" + wall +
                     " s wall time)");
}

}  // namespace zsim
