/*
 * Reads a run's transcript into one list of timed text lines per vessel, and judges a candidate
 * run by the lists of several reference runs. The judgement has two steps: a vessel's lines must
 * match those of at least one reference in order and number, and then each line's time must lie
 * within the spread of the matching references, give or take a margin. Because the lines are
 * compared as text, the wording built here decides which differences count.
 */
#include "tests/orbiter/TranscriptCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace zsim::orbiter {

namespace {

using Json = nlohmann::json;

// Two decimals hide tiny floating-point differences: 118.0000001 and 118 both give "118.00".
std::string Mhz(const Json& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value.get<double>());
    return text;
}

// A transmission's sender or receiver may be null, which is written as the given placeholder.
std::string NameOr(const Json& value, const char* none) {
    return value.is_string() ? value.get<std::string>() : none;
}

std::string TxLine(const Json& e) {
    std::string line = Mhz(e.at("mhz")) + " " + NameOr(e.at("from"), "(nobody)") + " > " +
                       NameOr(e.at("to"), "(nobody)") + " " + e.at("kind").get<std::string>() +
                       ": " + e.at("text").get<std::string>();
    if (e.contains("codes")) {
        line += " [";
        // The bracket is the last character only before the first code, so codes A and B give "[A
        // B]" without a leading space.
        for (const Json& code : e.at("codes"))
            line += (line.back() == '[' ? "" : " ") + code.get<std::string>();
        line += "]";
    }
    if (!e.at("delivered").get<bool>())
        line += " (not delivered)";
    return line;
}

// Any status other than airborne counts as landed; with a null base the line is just "landed",
// without a pad.
std::string FlightLine(const Json& e) {
    if (e.at("status") == "airborne")
        return "airborne";
    std::string line = "landed";
    if (e.at("base").is_string())
        line += " at " + e.at("base").get<std::string>() + " pad " +
                std::to_string(e.at("pad").get<int>());
    return line;
}

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

// Drops the times, so that the order and wording of events can be compared on their own.
std::vector<std::string> Whats(const std::vector<DialogueEvent>& events) {
    std::vector<std::string> whats;
    for (const DialogueEvent& e : events)
        whats.push_back(e.what);
    return whats;
}

// Events are paired by SameEvent, so headings that differ slightly do not end the prefix.
std::size_t CommonPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && SameEvent(a[n], b[n]))
        ++n;
    return n;
}

// The length test comes first, since a dialogue that merely begins like the other has a full
// common prefix too.
bool SameDialogue(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && CommonPrefix(a, b) == a.size();
}

// The line with every heading's number taken out, and the numbers.
std::string WithoutHeadings(const std::string& line, std::vector<int>& headings) {
    // Static, so the pattern is compiled once and not for every line compared.
    static const std::regex kHeading("heading ([0-9]+)");
    std::string rest;
    auto begin = std::sregex_iterator(line.begin(), line.end(), kHeading);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Positions count from the start of the line, not from the previous match. "turn heading
        // 090 now" becomes "turn heading # now" with 90 put in the list.
        rest += line.substr(last, static_cast<std::size_t>(it->position(1)) - last) + "#";
        headings.push_back(std::stoi((*it)[1].str()));
        last = static_cast<std::size_t>(it->position(1) + it->length(1));
    }
    return rest + line.substr(last);
}

// Where the simulator's dialogue of a vessel leaves the closest of zentrel-sim's.
void ReportDifference(const std::string& vessel, const std::vector<std::string>& candidate,
                      const std::vector<std::vector<std::string>>& references,
                      std::ostringstream& out) {
    std::size_t best = 0, bestPrefix = 0;
    for (std::size_t k = 0; k < references.size(); ++k) {
        std::size_t prefix = CommonPrefix(candidate, references[k]);
        // Strictly greater, so among equally close references the earliest is reported.
        if (prefix > bestPrefix) {
            best = k;
            bestPrefix = prefix;
        }
    }
    out << vessel << ": the dialogue is none of zentrel-sim's; the closest (seed run " << best + 1
        << ") agrees for " << bestPrefix << " events, then\n";
    // One sequence may end where the other goes on; its side then reads "(nothing more)".
    auto line = [&](const std::vector<std::string>& seq, const char* who) {
        out << "  " << who << ": "
            << (bestPrefix < seq.size() ? seq[bestPrefix] : std::string("(nothing more)")) << "\n";
    };
    line(candidate, "simulator  ");
    if (!references.empty())
        line(references[best], "zentrel-sim");
}

}  // namespace

bool SameEvent(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::vector<int> ha, hb;
    // The lists are filled by the first two calls, which the order of evaluation guarantees to run
    // before the sizes are compared.
    if (WithoutHeadings(a, ha) != WithoutHeadings(b, hb) || ha.size() != hb.size())
        return false;
    for (std::size_t i = 0; i < ha.size(); ++i) {
        // Headings wrap at 360: for 358 and 3, d is 355 and the smaller way round is 5 degrees.
        const int d = std::abs(ha[i] - hb[i]) % 360;
        if (std::min(d, 360 - d) > kHeadingSlack)
            return false;
    }
    return true;
}

Dialogue ReadDialogue(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw TranscriptError(path + ": cannot be read");
    std::vector<Json> events;
    std::string text;
    // Blank lines are counted as well, so the number in an error is the line's place in the file.
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty())
            continue;
        // With exceptions off, broken JSON gives a discarded value, which is no object and so
        // fails the next test.
        Json e = Json::parse(text, nullptr, false);
        if (!e.is_object() || !e.contains("ev") || !e.contains("t"))
            throw TranscriptError(path + ":" + std::to_string(line) + ": no transcript event");
        events.push_back(std::move(e));
    }
    // The names are gathered in a pass of their own, so that a transmission that comes before a
    // vessel's first own event is still credited to it.
    std::set<std::string> vessels;
    for (const Json& e : events) {
        if (e.contains("vessel") && e.at("vessel").is_string())
            vessels.insert(e.at("vessel").get<std::string>());
    }
    Dialogue dialogue;
    bool ended = false;
    // Names that never stand in a "vessel" field, and null ones, are dropped here; such a party
    // shows up only within the lines of the vessels it talks to.
    auto add = [&](const Json& name, const Json& e, std::string what) {
        if (name.is_string() && vessels.count(name.get<std::string>()) != 0)
            dialogue[name.get<std::string>()].push_back({e.at("t").get<double>(), what});
    };
    for (const Json& e : events) {
        const std::string ev = e.at("ev").get<std::string>();
        try {
            if (ev == "tx") {
                const std::string line = TxLine(e);
                add(e.at("from"), e, line);
                // A transmission belongs to both parties' dialogues, but is entered once if they
                // are the same.
                if (e.at("to") != e.at("from"))
                    add(e.at("to"), e, line);
            } else if (ev == "state") {
                add(e.at("vessel"), e, "radio " + e.at("state").get<std::string>());
            } else if (ev == "flight") {
                add(e.at("vessel"), e, FlightLine(e));
            } else if (ev == "vessel") {
                add(e.at("vessel"), e, e.at("change").get<std::string>());
            } else if (ev == "tune") {
                add(e.at("vessel"), e,
                    e.at("radio").get<std::string>() + " tuned to " + Mhz(e.at("mhz")));
            } else if (ev == "end") {
                // Pushed directly, since add keeps only the names gathered above. The end is then
                // compared like a vessel's dialogue, its time included.
                dialogue["(end)"].push_back(
                    {e.at("t").get<double>(), "end: " + e.at("reason").get<std::string>()});
                ended = true;
            }
        } catch (const Json::exception& error) {
            throw TranscriptError(path + ": " + ev + " event: " + error.what());
        }
    }
    if (!ended)
        throw TranscriptError(path + ": no end record: the run did not end cleanly");
    return dialogue;
}

Verdict CompareDialogues(const Dialogue& candidate, const std::vector<Dialogue>& references,
                         double margin) {
    // The union of both sides' names, so that a vessel found only in the candidate or only in a
    // reference is compared with an empty dialogue and shows as a difference.
    std::set<std::string> names;
    for (const auto& [name, events] : candidate)
        names.insert(name);
    for (const Dialogue& reference : references)
        for (const auto& [name, events] : reference)
            names.insert(name);

    Verdict verdict;
    // Without references nothing can be confirmed, so the verdict starts as false; after this it
    // can only turn from true to false.
    verdict.agrees = !references.empty();
    std::ostringstream out;
    // Static, so the reference handed out for an absent name stays valid.
    static const std::vector<DialogueEvent> kNone;
    auto of = [](const Dialogue& d, const std::string& name) -> const std::vector<DialogueEvent>& {
        auto found = d.find(name);
        return found == d.end() ? kNone : found->second;
    };
    for (const std::string& name : names) {
        const std::vector<DialogueEvent>& mine = of(candidate, name);
        const std::vector<std::string> whats = Whats(mine);
        std::vector<std::vector<std::string>> theirs;
        std::vector<std::size_t> matching;
        for (std::size_t k = 0; k < references.size(); ++k) {
            theirs.push_back(Whats(of(references[k], name)));
            if (SameDialogue(theirs.back(), whats))
                matching.push_back(k);
        }
        if (matching.empty()) {
            verdict.agrees = false;
            ReportDifference(name, whats, theirs, out);
            continue;
        }
        double worst = 0.0;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            // Index i exists in each matching reference, because SameDialogue demands equal
            // lengths. References with another dialogue do not widen the spread.
            double lo = HUGE_VAL, hi = -HUGE_VAL;
            for (std::size_t k : matching) {
                lo = std::min(lo, of(references[k], name)[i].t);
                hi = std::max(hi, of(references[k], name)[i].t);
            }
            const double t = mine[i].t;
            // Negative or zero inside the spread. For a spread of 10 to 12 s, a time of 12.5 gives
            // 0.5 and a time of 11 gives -1, which leaves worst at 0.
            const double beyond = std::max(lo - t, t - hi);
            worst = std::max(worst, beyond);
            if (beyond > margin) {
                verdict.agrees = false;
                out << name << ": at " << Seconds(t) << " \"" << mine[i].what
                    << "\"; zentrel-sim has it from " << Seconds(lo) << " to " << Seconds(hi)
                    << " (margin " << Seconds(margin) << ")\n";
            }
        }
        // Written even when some times went beyond the margin, so the report gives the largest
        // deviation either way.
        out << name << ": " << mine.size() << " events, the dialogue of " << matching.size()
            << " of " << references.size() << " zentrel-sim runs; "
            << (worst > 0.0 ? "at most " + Seconds(worst) + " outside their spread"
                            : std::string("every time within their spread"))
            << "\n";
    }
    verdict.report = out.str();
    return verdict;
}

}  // namespace zsim::orbiter
