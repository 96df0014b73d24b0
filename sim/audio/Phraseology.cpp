#include "sim/audio/Phraseology.h"

#include <cctype>
#include <iterator>
#include <vector>

namespace zsim::audio {

namespace {

// Spelt as the speech engine says them right: "Alpha", "Juliet" and "X-ray" for the alphabet's
// Alfa, Juliett and Xray, which it would sound out letter by letter.
constexpr const char* kAlphabet[26] = {
    "Alpha",  "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
    "Juliet", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
    "Sierra", "Tango", "Uniform", "Victor", "Whiskey",  "X-ray",   "Yankee", "Zulu"};
// The digits as the radio says them: "tree", "fower", "fife" and "niner" carry over a noisy
// channel, and "fower" is never taken for the "for" of the texts around it.
constexpr const char* kDigits[10] = {"zero", "one", "two",   "tree",  "fower",
                                     "fife", "six", "seven", "eight", "niner"};

// ASCII only, whatever the locale: the letters index the phonetic alphabet.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool AllDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Append(std::string& out, std::string_view word) {
    if (word.empty())
        return;
    if (!out.empty())
        out += ' ';
    out += word;
}

std::string DigitByDigit(std::string_view digits) {
    std::string out;
    for (char c : digits)
        if (IsDigit(c))
            Append(out, kDigits[c - '0']);
    return out;
}

// An integer with an optional minus: "-63" is negative with the digits "63"; "-0" is no
// negative number (nobody says "minus zero"). False for anything else ("-", "6-3").
bool SplitInteger(std::string_view word, bool& negative, std::string_view& digits) {
    negative = !word.empty() && word.front() == '-';
    digits = negative ? word.substr(1) : word;
    if (!AllDigits(digits))
        return false;
    negative = negative && digits.find_first_not_of('0') != std::string_view::npos;
    return true;
}

// Whole hundreds and thousands as words, as on the radio; any other number digit by digit.
std::string Magnitude(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() >= 3 && digits.size() <= 5 && digits.substr(digits.size() - 2) == "00") {
        const std::string_view thousands = digits.substr(0, digits.size() - 3);
        const char hundreds = digits[digits.size() - 3];
        std::string out;
        if (!thousands.empty() && thousands != "0")
            out = DigitByDigit(thousands) + " thousand";
        if (hundreds != '0')
            Append(out, std::string(kDigits[hundreds - '0']) + " hundred");
        if (!out.empty())
            return out;
    }
    return DigitByDigit(digits);
}

std::string Signed(bool negative, const std::string& magnitude) {
    return negative ? "minus " + magnitude : magnitude;
}

// "118.05" -> "118" and "05"; false for anything else.
bool SplitDecimal(std::string_view word, std::string_view& whole, std::string_view& fraction) {
    size_t dot = word.find('.');
    if (dot == std::string_view::npos)
        return false;
    whole = word.substr(0, dot);
    fraction = word.substr(dot + 1);
    return AllDigits(whole) && AllDigits(fraction);
}

std::string SpokenDecimal(std::string_view whole, std::string_view fraction) {
    // Trailing zeros after the first decimal are not said: 121.90 is "one two one decimal niner".
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.remove_suffix(1);
    return DigitByDigit(whole) + " decimal " + DigitByDigit(fraction);
}

// A compass heading of three digits: 001 to 360, north 360, whatever sign or turn the number has.
std::string SpokenHeading(bool negative, std::string_view digits) {
    long degrees = 0;
    for (char c : digits.substr(digits.size() > 6 ? digits.size() - 6 : 0))
        degrees = degrees * 10 + (c - '0');
    degrees %= 360;
    if (negative)
        degrees = (360 - degrees) % 360;
    if (degrees == 0)
        degrees = 360;
    const char padded[] = {static_cast<char>('0' + degrees / 100),
                           static_cast<char>('0' + degrees / 10 % 10),
                           static_cast<char>('0' + degrees % 10)};
    return DigitByDigit(std::string_view(padded, 3));
}

// A distance as the distance format writes it: digits, then one of K M (anywhere), or G T or
// nothing (metres) in a sentence about a distance.
bool SpokenDistance(std::string_view word, bool aboutDistance, std::string& spoken) {
    static constexpr struct {
        char letter;
        const char* unit;
        bool anywhere;
    } kUnits[] = {{'K', "kilometre", true},
                  {'M', "megametre", true},
                  {'G', "gigametre", false},
                  {'T', "terametre", false}};
    std::string_view number = word;
    const char* unit = aboutDistance ? "metre" : nullptr;
    if (!number.empty() && !IsDigit(number.back())) {
        unit = nullptr;
        for (const auto& u : kUnits)
            if (number.back() == u.letter && (u.anywhere || aboutDistance))
                unit = u.unit;
        number.remove_suffix(1);
    }
    bool negative = false;
    std::string_view digits;
    if (!unit || !SplitInteger(number, negative, digits))
        return false;
    const bool one =
        !negative && digits.find_first_not_of('0') == digits.size() - 1 && digits.back() == '1';
    spoken = Signed(negative, Magnitude(digits)) + " " + unit + (one ? "" : "s");
    return true;
}

// Capitals, digits and hyphens only: a call sign to spell, not a word to say.
bool Spellable(std::string_view word) {
    if (word.empty())
        return false;
    bool letterOrDigit = false;
    for (char c : word) {
        if (IsUpper(c) || IsDigit(c))
            letterOrDigit = true;
        else if (c != '-')
            return false;
    }
    return letterOrDigit;
}

bool LooksLikeCallSign(std::string_view word) {
    bool digit = false;
    bool letter = false;
    for (char c : word) {
        digit = digit || IsDigit(c);
        letter = letter || IsUpper(c);
    }
    return digit && letter && Spellable(word);
}

// Words the controllers' texts misspell, said as they are meant.
const char* Corrected(std::string_view word) {
    if (word == "Plase")
        return "Please";
    if (word == "assitance")
        return "assistance";
    return nullptr;
}

// A word of the text with the punctuation that follows it split off.
struct Word {
    std::string_view core;
    std::string_view tail;  // "." "," "?" "!" ":" ";" after the word
};

Word SplitWord(std::string_view raw) {
    size_t end = raw.size();
    while (end > 0 && std::string_view(".,?!:;").find(raw[end - 1]) != std::string_view::npos)
        --end;
    // "118.05." keeps its inner dot: only what ends the word is punctuation.
    return Word{raw.substr(0, end), raw.substr(end)};
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The words of one sentence share what the sentence is about.
struct Sentence {
    bool heading = false;
    bool distance = false;
};

}  // namespace

Speaker SpeakerOf(std::string_view name) {
    auto ends = [&](std::string_view suffix) {
        return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    if (ends("_PLN"))
        return Speaker::Planet;
    if (ends("_TWR"))
        return Speaker::Tower;
    if (ends("_GND"))
        return Speaker::Ground;
    return Speaker::Pilot;
}

std::string SpokenStation(std::string_view name) {
    Speaker speaker = SpeakerOf(name);
    if (speaker == Speaker::Pilot)
        return std::string(name);
    std::string place(name.substr(0, name.size() - 4));
    for (char& c : place)
        if (c == '_')
            c = ' ';
    switch (speaker) {
        case Speaker::Planet:
            return place + " Control";
        case Speaker::Tower:
            return place + " Tower";
        default:
            return place + " Ground";
    }
}

std::string SpokenCallSign(std::string_view callSign) {
    std::string out;
    for (char c : callSign) {
        if (IsUpper(c))
            Append(out, kAlphabet[c - 'A']);
        else if (IsLower(c))
            Append(out, kAlphabet[c - 'a']);
        else if (IsDigit(c))
            Append(out, kDigits[c - '0']);
    }
    return out;
}

std::string SpokenForm(std::string_view text, std::string_view from, std::string_view to) {
    const std::vector<std::string_view> words = Words(text);
    // What each sentence is about, known before its first word is said ("Heading to Bravo is
    // 45." names the heading before the number).
    std::vector<Sentence> about(words.size());
    for (size_t first = 0; first < words.size();) {
        size_t last = first;
        while (last + 1 < words.size() &&
               SplitWord(words[last]).tail.find('.') == std::string_view::npos &&
               words[last] != "-")
            ++last;
        Sentence s;
        for (size_t i = first; i <= last; ++i) {
            std::string word = Lower(SplitWord(words[i]).core);
            s.heading = s.heading || word == "heading";
            s.distance = s.distance || word == "distance";
        }
        for (size_t i = first; i <= last; ++i)
            about[i] = s;
        first = last + 1;
    }

    auto isVesselName = [&](std::string_view word) {
        return (word == from && SpeakerOf(from) == Speaker::Pilot) ||
               (word == to && SpeakerOf(to) == Speaker::Pilot);
    };

    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-") {
            // "Alpha_TWR - Roger GL-01": a pause after the station that speaks or is called.
            if (!out.empty() && out.back() != ',' && out.back() != '.')
                out += ',';
            continue;
        }
        const Word w = SplitWord(words[i]);
        std::string spoken;
        std::string_view whole;
        std::string_view fraction;
        bool negative = false;
        std::string_view digits;
        if (SpeakerOf(w.core) != Speaker::Pilot) {
            spoken = SpokenStation(w.core);
        } else if (isVesselName(w.core) && Spellable(w.core)) {
            spoken = SpokenCallSign(w.core);
        } else if (SpokenDistance(w.core, about[i].distance, spoken)) {
            // "63K" is a distance, not a call sign
        } else if (SplitInteger(w.core, negative, digits)) {
            spoken = about[i].heading ? SpokenHeading(negative, digits)
                                      : Signed(negative, Magnitude(digits));
        } else if (SplitDecimal(w.core, whole, fraction)) {
            spoken = SpokenDecimal(whole, fraction);
        } else if (LooksLikeCallSign(w.core)) {
            spoken = SpokenCallSign(w.core);
        } else if (w.core == "m/s") {
            spoken = "metres per second";
        } else if (const char* meant = Corrected(w.core)) {
            spoken = meant;
        } else {
            // "Moon_Base": an underscore joins the words of a name and is not said.
            spoken = std::string(w.core);
            for (char& c : spoken)
                if (c == '_')
                    c = ' ';
        }
        Append(out, spoken);
        out += w.tail;
    }
    return out;
}

std::string SpokenNumber(std::string_view number) {
    bool negative = false;
    std::string_view digits;
    if (!SplitInteger(number, negative, digits))
        return {};
    return Signed(negative, Magnitude(digits));
}

const std::vector<std::string>& RadioVocabulary() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all(std::begin(kAlphabet), std::end(kAlphabet));
        all.insert(all.end(), std::begin(kDigits), std::end(kDigits));
        for (const char* w :
             {// numbers and units
              "hundred", "thousand", "minus", "decimal", "metre", "metres", "kilometre",
              "kilometres", "megametre", "megametres", "per", "second",
              // stations
              "Tower", "Ground", "Control",
              // the controllers' texts
              "this", "is", "roger", "welcome", "back", "signing", "off", "sign", "on", "request",
              "approach", "clearance", "direction", "distance", "heading", "to", "permission",
              "for", "granted", "please", "stand", "by", "procedures", "procedure", "turn",
              "reduce", "speed", "under", "you", "are", "cleared", "landing", "pad", "hold",
              "position", "initiate", "touchdown", "engine", "shutdown", "contact", "further",
              "assistance", "take", "and", "at", "proceed", "own", "navigation", "leaving", "my",
              "airspace", "approved", "i", "cannot", "handle", "your", "not", "identified",
              "radar", "perform", "no", "free", "available",
              // the single-module build's
              "signed", "a", "valid", "base", "denied",
              // the pilots' requests
              "departure", "say", "again", "set", "com", "nav", "transponder", "frequency"})
            all.emplace_back(w);
        return all;
    }();
    return words;
}

}  // namespace zsim::audio
