#include "sim/pilot/HeardText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zsim {

namespace {

// The texts the controllers send, as the controller module writes them: the message macros
// (%TO% the addressee, %FM% the sender, %BS% a base) and, in a text formatted before it is sent,
// what the formatting writes there (%1.0f and %i a whole number, %5s a distance as FormatDistance
// writes it). First match wins, so a longer message comes before a shorter one it ends with ("No
// free Landing pad available. Please hold position." before "Please hold position."). The macro
// in `mayBeEmpty` expands to nothing when its object is unset (a request sent before a base was
// chosen, a call with no recipient); the text is then heard without it as well.
const Phrase kPhrases[] = {
    {Heard::SignedOff, "%FM% - %TO% Roger. Signing Off.", nullptr},
    {Heard::ContactAccepted, "%FM% - Roger %TO%.", nullptr},
    {Heard::WelcomeBack, "%FM% - Welcome back %TO%.", nullptr},
    {Heard::NotUnderControl, "%FM% - %TO% not under my control.", nullptr},
    {Heard::CannotHandle, "%FM% - I cannot handle your request.", nullptr},
    {Heard::NotIdentified, "%FM% - %TO% not identified on my radar.", nullptr},
    {Heard::PerformSignOn, "Please perform Sign-On procedure.", nullptr},
    {Heard::LeavingAirspace, "%FM% - %TO% You are leaving my airspace. Sign-off approved.",
     nullptr},
    {Heard::ApproachGranted, "%FM% - %TO% Permission for approach granted.", nullptr},
    {Heard::StandByApproach, "Please stand by for approach procedures.", nullptr},
    {Heard::DepartureGranted, "%FM% - %TO% Permission to %BS% granted.", nullptr},
    {Heard::StandByTakeoff, "Please stand by for take-off clearance.", nullptr},
    {Heard::TurnHeading, "%TO% Please turn heading %1.0f.", nullptr},
    {Heard::ReduceSpeed, "%TO% Please reduce speed to under %1.0f m/s.", nullptr},
    {Heard::ClearedApproachPad, "%TO% You are cleared for Approach to Landing Pad %i.", nullptr},
    {Heard::NoFreePad, "%TO% No free Landing pad available. Please hold position.", nullptr},
    {Heard::ClearedLanding, "%TO% You are cleared for Landing on Pad %i.", nullptr},
    {Heard::HoldPosition, "%TO% Please hold position.", nullptr},
    {Heard::InitiateTouchdown, "%TO% Please initiate touchdown procedures", nullptr},
    {Heard::Touchdown, "%TO% Touchdown. Please initiate engine shutdown.", nullptr},
    {Heard::ContactGround, "%TO% Contact ground for further assitance.", nullptr},
    {Heard::TakeOffAndHold, "%TO% Plase take-off and hold at %1.0f.", nullptr},
    {Heard::ProceedOwnNavigation, "%TO% Please proceed to %BS% on own navigation.", nullptr},
    {Heard::HeadingInfo, "%TO% - Heading to %BS% is %1.0f.", nullptr},
    {Heard::DistanceInfo, "%TO% - Distance to %BS% is %5s.", nullptr},
    {Heard::ApproachRequest, "%FM% - Request Approach to %BS%.", "%BS%"},
    {Heard::DepartureRequest, "%FM% - Request Clearance to %BS%.", "%BS%"},
    {Heard::DirectionRequest, "%FM% - Request direction to %BS%.", nullptr},
    {Heard::DistanceRequest, "%FM% - Request distance to %BS%.", nullptr},
    {Heard::SignOffRequest, "%TO% - %FM% signing off.", "%TO%"},
    {Heard::ContactRequest, "%TO% - This is %FM%", "%TO%"},
};

// A line cut at the edge of a display still counts when this much of its template's own words
// is there: enough to tell the messages apart.
constexpr size_t kEnoughWords = 12;

struct Part {
    bool slot;
    std::string text;  // the literal, or the slot's name
};

// The message as the pilot hears it: word by word as the expansion leaves it (a macro takes its
// whole word, so a full stop after it is lost), each varying word a slot.
//   from, to, base  a name (any text, the shortest that fits)
//   n               a whole number
//   d               a distance as FormatDistance writes it (digits and a unit letter)
std::vector<Part> Split(const std::string& text, const char* leftOut) {
    std::vector<Part> parts;
    std::string literal;
    auto word = [&](const std::string& w) {
        const char* slot = nullptr;
        std::string rest;
        if (w.rfind("%TO%", 0) == 0) {
            slot = "to";
        } else if (w.rfind("%FM%", 0) == 0) {
            slot = "from";
        } else if (w.rfind("%BS%", 0) == 0) {
            slot = "base";
        } else {
            for (const auto& [conversion, name] :
                 {std::pair{"%1.0f", "n"}, std::pair{"%i", "n"}, std::pair{"%5s", "d"}}) {
                if (w.rfind(conversion, 0) == 0) {
                    slot = name;
                    rest = w.substr(std::strlen(conversion));  // formatted first: kept
                }
            }
        }
        if (!slot) {
            literal += w;
            return;
        }
        if (!literal.empty())
            parts.push_back({false, literal});
        parts.push_back({true, slot});
        literal = rest;
    };
    size_t pos = 0;
    bool first = true;
    while (pos <= text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string w = text.substr(pos, end - pos);
        pos = end + 1;
        if (leftOut && w.rfind(leftOut, 0) == 0)
            continue;
        if (!first)
            literal += ' ';
        first = false;
        word(w);
    }
    if (!literal.empty())
        parts.push_back({false, literal});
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
        for (const Phrase& p : kPhrases) {
            list.emplace_back(p.kind, Split(p.text, nullptr));
            if (p.mayBeEmpty)
                list.emplace_back(p.kind, Split(p.text, p.mayBeEmpty));
        }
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

std::span<const Phrase> Phrases() {
    return kPhrases;
}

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
