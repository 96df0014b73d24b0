#include "sim/pilot/HeardText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace zsim {

namespace {

// A message as its template reads once expanded: literal text with the parts that vary.
//   {from} {to} {base}  a name (any text, the shortest that fits)
//   {n}                  a whole number
//   {d}                  a distance as FormatDistance writes it (digits and a unit letter)
struct Template {
    Heard kind;
    const char* text;
};

// First match wins, so a longer message comes before a shorter one it ends with ("No free
// Landing pad available. Please hold position." before "Please hold position.").
const Template kTemplates[] = {
    {Heard::SignedOff, "{from} - {to} Roger. Signing Off."},
    {Heard::ContactAccepted, "{from} - Roger {to}"},
    {Heard::WelcomeBack, "{from} - Welcome back {to}"},
    {Heard::NotUnderControl, "{from} - {to} not under my control."},
    {Heard::CannotHandle, "{from} - I cannot handle your request."},
    {Heard::NotIdentified, "{from} - {to} not identified on my radar."},
    {Heard::PerformSignOn, "Please perform Sign-On procedure."},
    {Heard::LeavingAirspace, "{from} - {to} You are leaving my airspace. Sign-off approved."},
    {Heard::ApproachGranted, "{from} - {to} Permission for approach granted."},
    {Heard::StandByApproach, "Please stand by for approach procedures."},
    {Heard::DepartureGranted, "{from} - {to} Permission to {base} granted."},
    {Heard::StandByTakeoff, "Please stand by for take-off clearance."},
    {Heard::TurnHeading, "{to} Please turn heading {n}."},
    {Heard::ReduceSpeed, "{to} Please reduce speed to under {n} m/s."},
    {Heard::ClearedApproachPad, "{to} You are cleared for Approach to Landing Pad {n}."},
    {Heard::NoFreePad, "{to} No free Landing pad available. Please hold position."},
    {Heard::ClearedLanding, "{to} You are cleared for Landing on Pad {n}."},
    {Heard::HoldPosition, "{to} Please hold position."},
    {Heard::InitiateTouchdown, "{to} Please initiate touchdown procedures"},
    {Heard::Touchdown, "{to} Touchdown. Please initiate engine shutdown."},
    {Heard::ContactGround, "{to} Contact ground for further assitance."},
    {Heard::TakeOffAndHold, "{to} Plase take-off and hold at {n}."},
    {Heard::ProceedOwnNavigation, "{to} Please proceed to {base} on own navigation."},
    {Heard::HeadingInfo, "{to} - Heading to {base} is {n}."},
    {Heard::DistanceInfo, "{to} - Distance to {base} is {d}."},
    {Heard::ApproachRequest, "{from} - Request Approach to {base}"},
    {Heard::ApproachRequest, "{from} - Request Approach to"},
    {Heard::DepartureRequest, "{from} - Request Clearance to {base}"},
    {Heard::DepartureRequest, "{from} - Request Clearance to"},
    {Heard::DirectionRequest, "{from} - Request direction to {base}"},
    {Heard::DistanceRequest, "{from} - Request distance to {base}"},
    {Heard::SignOffRequest, "{to} - {from} signing off."},
    {Heard::SignOffRequest, "- {from} signing off."},
    {Heard::ContactRequest, "{to} - This is {from}"},
    {Heard::ContactRequest, "- This is {from}"},
};

// A line cut at the edge of a display still counts when this much of its template's own words
// is there: enough to tell the messages apart.
constexpr size_t kEnoughWords = 12;

struct Part {
    bool slot;
    std::string text;  // the literal, or the slot's name
};

std::vector<Part> Split(const char* templ) {
    std::vector<Part> parts;
    std::string t = templ;
    size_t pos = 0;
    while (pos < t.size()) {
        size_t open = t.find('{', pos);
        if (open == std::string::npos) {
            parts.push_back({false, t.substr(pos)});
            break;
        }
        if (open > pos)
            parts.push_back({false, t.substr(pos, open - pos)});
        size_t close = t.find('}', open);
        parts.push_back({true, t.substr(open + 1, close - open - 1)});
        pos = close + 1;
    }
    return parts;
}

bool Fits(const std::string& slot, const std::string& value) {
    if (value.empty())
        return false;
    if (slot == "n") {
        size_t i = value[0] == '-' ? 1 : 0;
        if (i == value.size())
            return false;
        for (; i < value.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(value[i])))
                return false;
        return true;
    }
    if (slot == "d") {
        size_t i = 0;
        while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])))
            ++i;
        return i > 0 &&
               (i == value.size() || (i + 1 == value.size() && std::strchr("KMGT", value[i])));
    }
    return true;
}

struct Matcher {
    const std::vector<Part>& parts;
    const std::string& text;
    bool cut;
    bool midWord;
    HeardText& out;

    bool Accept(size_t words) const { return words >= kEnoughWords; }

    bool Match(size_t i, size_t pos, size_t words) {
        if (i == parts.size())
            return pos == text.size();
        if (pos == text.size())
            return cut && Accept(words);
        const Part& part = parts[i];
        if (!part.slot) {
            size_t left = text.size() - pos;
            if (left < part.text.size()) {
                // The line ends inside this literal: a cut line may, a whole line may not.
                return cut && text.compare(pos, left, part.text, 0, left) == 0 &&
                       Accept(words + left);
            }
            if (text.compare(pos, part.text.size(), part.text) != 0)
                return false;
            return Match(i + 1, pos + part.text.size(), words + part.text.size());
        }
        for (size_t end = pos + 1; end <= text.size(); ++end) {
            std::string value = text.substr(pos, end - pos);
            bool atCut = cut && end == text.size();
            // A number running into the edge may have lost digits.
            if (atCut && midWord && (part.text == "n" || part.text == "d"))
                return false;
            if (atCut && !midWord)
                atCut = false;  // a whole word: check it like any other
            if (!atCut && !Fits(part.text, value))
                continue;
            if (!Match(i + 1, end, words))
                continue;
            Store(part.text, value);
            return true;
        }
        return false;
    }

    void Store(const std::string& slot, const std::string& value) {
        if (slot == "from")
            out.from = value;
        if (slot == "to")
            out.to = value;
        if (slot == "base")
            out.base = value;
        if (slot == "n" || slot == "d") {
            out.number = std::strtod(value.c_str(), nullptr);
            out.hasNumber = true;
        }
    }
};

const std::vector<std::pair<Heard, std::vector<Part>>>& Templates() {
    static const std::vector<std::pair<Heard, std::vector<Part>>> all = [] {
        std::vector<std::pair<Heard, std::vector<Part>>> list;
        for (const Template& t : kTemplates)
            list.emplace_back(t.kind, Split(t.text));
        return list;
    }();
    return all;
}

std::string Normalise(std::string_view line) {
    // Expansion separates words by single spaces and ends with one; an overheard copy was expanded
    // twice. Runs of blanks therefore carry no meaning and are collapsed.
    std::string text;
    bool blank = false;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !text.empty())
            text += ' ';
        blank = false;
        text += c;
    }
    return text;
}

}  // namespace

HeardText ParseHeard(std::string_view line, Cut cut) {
    HeardText heard;
    heard.text = Normalise(line);
    if (heard.text.empty()) {
        heard.kind = Heard::Blank;
        return heard;
    }
    for (const auto& [kind, parts] : Templates()) {
        HeardText attempt;
        attempt.text = heard.text;
        Matcher matcher{parts, heard.text, cut != Cut::None, cut == Cut::MidWord, attempt};
        if (matcher.Match(0, 0, 0)) {
            attempt.kind = kind;
            return attempt;
        }
    }
    return heard;
}

const char* HeardName(Heard kind) {
    switch (kind) {
        case Heard::Unknown:
            return "unknown";
        case Heard::Blank:
            return "blank";
        case Heard::ContactRequest:
            return "contact request";
        case Heard::ContactAccepted:
            return "contact accepted";
        case Heard::WelcomeBack:
            return "welcome back";
        case Heard::SignOffRequest:
            return "sign-off request";
        case Heard::SignedOff:
            return "signed off";
        case Heard::NotUnderControl:
            return "not under control";
        case Heard::CannotHandle:
            return "cannot handle";
        case Heard::NotIdentified:
            return "not identified";
        case Heard::PerformSignOn:
            return "perform sign-on";
        case Heard::LeavingAirspace:
            return "leaving airspace";
        case Heard::ApproachRequest:
            return "approach request";
        case Heard::ApproachGranted:
            return "approach granted";
        case Heard::StandByApproach:
            return "stand by for approach";
        case Heard::TurnHeading:
            return "turn heading";
        case Heard::ReduceSpeed:
            return "reduce speed";
        case Heard::ClearedApproachPad:
            return "cleared for approach to pad";
        case Heard::NoFreePad:
            return "no free pad";
        case Heard::ClearedLanding:
            return "cleared for landing";
        case Heard::HoldPosition:
            return "hold position";
        case Heard::InitiateTouchdown:
            return "initiate touchdown";
        case Heard::Touchdown:
            return "touchdown";
        case Heard::ContactGround:
            return "contact ground";
        case Heard::DepartureRequest:
            return "departure request";
        case Heard::DepartureGranted:
            return "departure granted";
        case Heard::StandByTakeoff:
            return "stand by for take-off";
        case Heard::TakeOffAndHold:
            return "take off and hold";
        case Heard::ProceedOwnNavigation:
            return "proceed on own navigation";
        case Heard::DirectionRequest:
            return "direction request";
        case Heard::DistanceRequest:
            return "distance request";
        case Heard::HeadingInfo:
            return "heading information";
        case Heard::DistanceInfo:
            return "distance information";
    }
    return "unknown";
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace zsim
