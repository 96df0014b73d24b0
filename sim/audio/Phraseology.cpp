#include "sim/audio/Phraseology.h"

#include <cctype>
#include <vector>

namespace zsim::audio {

namespace {

constexpr const char* kAlphabet[26] = {
    "Alfa",    "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
    "Juliett", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
    "Sierra",  "Tango", "Uniform", "Victor", "Whiskey",  "Xray",    "Yankee", "Zulu"};
constexpr const char* kDigits[10] = {"zero", "one", "two",   "three", "four",
                                     "five", "six", "seven", "eight", "niner"};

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

// "118.05" -> "118" and "05"; false for anything else.
bool SplitFrequency(std::string_view word, std::string_view& whole, std::string_view& fraction) {
    size_t dot = word.find('.');
    if (dot == std::string_view::npos)
        return false;
    whole = word.substr(0, dot);
    fraction = word.substr(dot + 1);
    return AllDigits(whole) && AllDigits(fraction);
}

std::string SpokenFrequency(std::string_view whole, std::string_view fraction) {
    // Trailing zeros after the first decimal are not said: 121.90 is "one two one decimal niner".
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.remove_suffix(1);
    return DigitByDigit(whole) + " decimal " + DigitByDigit(fraction);
}

std::string SpokenHeading(std::string_view digits) {
    std::string padded(digits);
    while (padded.size() < 3)
        padded.insert(padded.begin(), '0');
    return DigitByDigit(padded);
}

// A distance as the distance format writes it: digits, then nothing or one of K M G T.
bool SpokenDistance(std::string_view word, std::string& spoken) {
    static constexpr struct {
        char letter;
        const char* unit;
    } kUnits[] = {{'K', "kilometre"}, {'M', "megametre"}, {'G', "gigametre"}, {'T', "terametre"}};
    std::string_view number = word;
    const char* unit = "metre";
    if (!number.empty() && !IsDigit(number.back())) {
        unit = nullptr;
        for (const auto& u : kUnits)
            if (number.back() == u.letter)
                unit = u.unit;
        number.remove_suffix(1);
    }
    if (!unit || !AllDigits(number))
        return false;
    spoken = std::string(number) + " " + unit + (number == "1" ? "" : "s");
    return true;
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
        if (SpeakerOf(w.core) != Speaker::Pilot) {
            spoken = SpokenStation(w.core);
        } else if (isVesselName(w.core) && Spellable(w.core)) {
            spoken = SpokenCallSign(w.core);
        } else if (about[i].distance && SpokenDistance(w.core, spoken)) {
            // "63K" is a distance here, not a call sign
        } else if (about[i].heading && AllDigits(w.core)) {
            spoken = SpokenHeading(w.core);
        } else if (SplitFrequency(w.core, whole, fraction)) {
            spoken = SpokenFrequency(whole, fraction);
        } else if (LooksLikeCallSign(w.core)) {
            spoken = SpokenCallSign(w.core);
        } else if (w.core == "m/s") {
            spoken = "metres per second";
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

}  // namespace zsim::audio
