#include "sim/audio/PilotRequests.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "sim/audio/Phraseology.h"

namespace zsim::audio {

namespace {

constexpr int kLongestRequest = 60;  // s

// How likely what is said is taken for sounds that are no words of a request: entering that path,
// and each sound after the first, besides the price of every word (kWordInsertion). Measured on
// the pilots' phrases of the tests (tests/audio/pilot_requests_test.cpp): with a word ten times
// dearer (as for the radio's words) "good morning" is heard as "signing off"; with one ten
// times cheaper a request through the radio is lost to the sounds a time in six.
constexpr double kOtherEntry = 1.0;
constexpr double kOtherSound = 1.0;
constexpr double kWordInsertion = 1e-2;

// "Moon_Base" as said: the words of a name.
std::string SpokenName(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// The vessel as the radio says it: spelled when it is a call sign, its words otherwise.
std::string SpokenVessel(const std::string& vessel) {
    const bool spell = !vessel.empty() && std::all_of(vessel.begin(), vessel.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
    return spell ? SpokenCallSign(vessel) : SpokenName(vessel);
}

std::string Words(const std::string& text) {
    return JoinWords(RecognitionWords(text));
}

struct Code {
    const char* code;
    const char* what;  // for people: "approach clearance is not offered now"
};

// Every command a pilot may ask for by voice, in the order of the table above.
constexpr Code kCodes[] = {
    {"CNTC", "contact"},
    {"SO", "sign off"},
    {"ACLR", "approach"},
    {"DCLR", "departure"},
    {"RDIR", "direction"},
    {"RDIS", "distance"},
    {"SCOM", "the COM frequency"},
    {"SNAV", "the NAV frequency"},
    {"SXND", "the transponder frequency"},
};

const char* WhatOf(const std::string& code) {
    for (const Code& c : kCodes)
        if (code == c.code)
            return c.what;
    return "that";
}

// One request after the call: its words and what it asks for.
struct RequestText {
    std::string words;
    std::string code;
    std::string base;  // the base it names; empty for none
};

std::vector<RequestText> RequestsOf(const std::string& code,
                                    const std::vector<std::string>& bases) {
    std::vector<RequestText> r;
    auto add = [&](const std::string& words) { r.push_back({Words(words), code, ""}); };
    auto toEach = [&](const std::string& words) {
        for (const std::string& base : bases)
            r.push_back({Words(words + " to " + SpokenName(base)), code, base});
    };
    if (code == "CNTC") {
        add("request contact");
    } else if (code == "SO") {
        add("signing off");
        add("sign off");
        add("request sign off");
    } else if (code == "ACLR") {
        add("request approach");
        add("request approach clearance");
        toEach("request approach");
    } else if (code == "DCLR") {
        add("request departure");
        add("request departure clearance");
        toEach("request departure");
        toEach("request clearance");
    } else if (code == "RDIR") {
        add("request direction");
        toEach("request direction");
        toEach("request heading");
    } else if (code == "RDIS") {
        add("request distance");
        toEach("request distance");
    } else if (code == "SCOM") {
        add("set com frequency");
    } else if (code == "SNAV") {
        add("set nav frequency");
    } else if (code == "SXND") {
        add("set transponder frequency");
    }
    return r;
}

std::vector<RequestText> EveryRequest(const std::vector<std::string>& bases) {
    std::vector<RequestText> all;
    for (const Code& c : kCodes)
        for (RequestText& r : RequestsOf(c.code, bases))
            all.push_back(std::move(r));
    all.push_back({"say again", "", ""});
    return all;
}

// Words heard, read back as the call and the request the grammar made them of.
struct Parsed {
    std::string station;  // the station called; empty for none
    std::string code;     // empty with sayAgain
    std::string base;
    bool sayAgain = false;
};

// `rest` begins with `words` (a sequence of whole words): what follows, without its space.
bool Strip(std::string& rest, const std::string& words) {
    if (words.empty())
        return true;
    if (rest == words) {
        rest.clear();
        return true;
    }
    if (rest.size() > words.size() && rest.compare(0, words.size(), words) == 0 &&
        rest[words.size()] == ' ') {
        rest.erase(0, words.size() + 1);
        return true;
    }
    return false;
}

std::optional<Parsed> Parse(const RadioNames& names, const std::string& heard) {
    const std::string callSign = Words(SpokenVessel(names.vessel));
    std::string rest = heard;
    Parsed p;
    for (const std::string& station : names.stations) {
        std::string after = rest;
        if (!Strip(after, Words(SpokenStation(station))))
            continue;
        Strip(after, "this is");
        if (!Strip(after, callSign))
            continue;  // a station is called with the vessel's call sign
        p.station = station;
        rest = after;
        break;
    }
    if (p.station.empty())
        Strip(rest, callSign);
    if (rest.empty()) {
        if (p.station.empty())
            return std::nullopt;  // a call sign alone asks for nothing
        p.code = "CNTC";
        return p;
    }
    for (const RequestText& r : EveryRequest(names.bases)) {
        if (r.words == rest) {
            p.code = r.code;
            p.base = r.base;
            p.sayAgain = r.code.empty();
            return p;
        }
    }
    return std::nullopt;
}

std::string Offered(const PilotSituation& s) {
    std::string out;
    for (const std::string& code : s.offered)
        if (!code.empty())
            out += (out.empty() ? "" : ", ") + std::string(WhatOf(code));
    return out.empty() ? "nothing is offered now" : "offered now: " + out;
}

}  // namespace

std::vector<std::string> StationsOf(const std::vector<std::string>& bases,
                                    const std::vector<std::string>& bodies) {
    std::vector<std::string> stations;
    for (const std::string& base : bases) {
        stations.push_back(base + "_TWR");
        stations.push_back(base + "_GND");
    }
    for (const std::string& body : bodies)
        stations.push_back(body + "_PLN");
    return stations;
}

std::vector<std::string> RequestWords(const std::string& code,
                                      const std::vector<std::string>& bases) {
    std::vector<std::string> words;
    for (const RequestText& r : RequestsOf(code, bases))
        words.push_back(r.words);
    return words;
}

WordGraph RequestGraph(const RadioNames& names) {
    // start -station-> called -"this is"?-> named -call sign-> signed: the call alone ends there
    // (a contact); start -call sign?-> request, signed -> request: a request ends it.
    WordGraph g;
    const int called = g.NewState();
    const int named = g.NewState();
    const int signedIn = g.NewState();
    const int request = g.NewState();
    const std::string callSign = SpokenVessel(names.vessel);
    for (const std::string& station : names.stations)
        g.AddWords(WordGraph::kStart, called, SpokenStation(station));
    g.AddWords(called, named, "");
    g.AddWords(called, named, "this is");
    g.AddWords(named, signedIn, callSign);
    g.AddWords(signedIn, WordGraph::kEnd, "");
    g.AddWords(signedIn, request, "");
    g.AddWords(WordGraph::kStart, request, "");
    g.AddWords(WordGraph::kStart, request, callSign);
    for (const RequestText& r : EveryRequest(names.bases))
        g.AddWords(request, WordGraph::kEnd, r.words);
    // Whatever else is said is taken for mere sounds: from the start ("good morning"), or after
    // a call and "request" ("request fuel"). Not after a call alone: the squelch's tail after
    // it would be taken for sounds too, and the call lost.
    g.AddAnySounds(WordGraph::kStart, WordGraph::kEnd, kOtherEntry, kOtherSound);
    const int requested = g.NewState();
    g.AddWords(request, requested, "request");
    g.AddAnySounds(requested, WordGraph::kEnd, kOtherEntry, kOtherSound);

    return g;
}

Understood Understand(const PilotSituation& situation, const std::string& heard) {
    Understood u;
    u.heard = Words(heard);
    if (u.heard.empty()) {
        u.why = "nothing was heard";
        return u;
    }
    const std::optional<Parsed> p = Parse(situation.names, u.heard);
    if (!p) {
        u.why = "that is no request";
        return u;
    }
    if (!p->station.empty() && p->station != situation.station) {
        u.why =
            "that call is for " + SpokenStation(p->station) +
            (situation.station.empty() ? ", and no controller is on COM1"
                                       : ", and COM1 is with " + SpokenStation(situation.station));
        return u;
    }
    if (p->sayAgain) {
        u.sayAgain = true;
        return u;
    }
    if (!p->base.empty() && p->base != situation.base) {
        u.why =
            "that request is for " + SpokenName(p->base) +
            (situation.base.empty() ? ", and no base is selected"
                                    : ", and the selected base is " + SpokenName(situation.base));
        return u;
    }
    if (std::find(situation.offered.begin(), situation.offered.end(), p->code) ==
        situation.offered.end()) {
        u.why = std::string(WhatOf(p->code)) + " is not offered now (" + Offered(situation) + ")";
        return u;
    }
    u.code = p->code;
    return u;
}

Understood Understand(const PilotSituation& situation, const Recogniser::Hearing& heard) {
    if (!heard.sounds)
        return Understand(situation, heard.words);
    Understood u;
    u.heard = heard.words;
    u.why = "that is no request";
    return u;
}

// ---- the recogniser -------------------------------------------------------------------------

struct RequestListener::Impl {
    Recogniser recogniser{kWordInsertion};
    RadioNames listeningFor;  // the names of the grammar set
    bool hasGrammar = false;
};

std::unique_ptr<RequestListener> RequestListener::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->recogniser.Ready()) {
        error = impl->recogniser.Error();
        return nullptr;
    }
    return std::unique_ptr<RequestListener>(new RequestListener(std::move(impl)));
}

RequestListener::RequestListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RequestListener::~RequestListener() = default;

Recogniser::Hearing RequestListener::Hear(const RadioNames& names,
                                          const std::vector<std::int16_t>& samples, int rate) {
    Impl& i = *impl_;
    // The grammar is made again only when the names change (another vessel, another world).
    const bool same = i.hasGrammar && i.listeningFor.vessel == names.vessel &&
                      i.listeningFor.stations == names.stations &&
                      i.listeningFor.bases == names.bases;
    if (!same) {
        i.hasGrammar = i.recogniser.SetGrammar(RequestGraph(names));
        i.listeningFor = names;
        if (!i.hasGrammar)
            return {};
    }
    return i.recogniser.Hear(samples, rate);
}

Understood RequestListener::Answer(const PilotSituation& situation,
                                   const std::vector<std::int16_t>& samples, int rate) {
    return Understand(situation, Hear(situation.names, samples, rate));
}

// ---- recordings -----------------------------------------------------------------------------

namespace {

// Reads an open file whole and closes it.
bool ReadOpen(SNDFILE* file, const SF_INFO& info, const std::string& name,
              std::vector<std::int16_t>& samples, int& rate, std::string& error) {
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(file);
        error = name + " holds no sound";
        return false;
    }
    if (info.frames > static_cast<sf_count_t>(kLongestRequest) * info.samplerate) {
        sf_close(file);
        error = name + " is longer than " + std::to_string(kLongestRequest) +
                " s: a request is said in a few seconds";
        return false;
    }
    std::vector<std::int16_t> frames(static_cast<size_t>(info.frames) *
                                     static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_short(file, frames.data(), info.frames);
    sf_close(file);
    samples.assign(static_cast<size_t>(std::max<sf_count_t>(got, 0)), 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        int sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
        samples[i] = static_cast<std::int16_t>(sum / info.channels);
    }
    rate = info.samplerate;
    if (samples.empty()) {
        error = name + " holds no sound";
        return false;
    }
    return true;
}

// A file in memory as libsndfile reads one.
struct Bytes {
    const std::string& data;
    sf_count_t at = 0;
};

sf_count_t BytesLength(void* user) {
    return static_cast<sf_count_t>(static_cast<Bytes*>(user)->data.size());
}

sf_count_t BytesSeek(sf_count_t offset, int whence, void* user) {
    Bytes& b = *static_cast<Bytes*>(user);
    const auto size = static_cast<sf_count_t>(b.data.size());
    const sf_count_t base = whence == SEEK_CUR ? b.at : whence == SEEK_END ? size : 0;
    b.at = std::clamp<sf_count_t>(base + offset, 0, size);
    return b.at;
}

sf_count_t BytesRead(void* into, sf_count_t count, void* user) {
    Bytes& b = *static_cast<Bytes*>(user);
    const sf_count_t n =
        std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(b.data.size()) - b.at);
    std::memcpy(into, b.data.data() + b.at, static_cast<size_t>(n));
    b.at += n;
    return n;
}

sf_count_t BytesWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t BytesTell(void* user) {
    return static_cast<Bytes*>(user)->at;
}

}  // namespace

bool ReadSound(const std::string& path, std::vector<std::int16_t>& samples, int& rate,
               std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    return ReadOpen(file, info, path, samples, rate, error);
}

bool ReadSoundBytes(const std::string& bytes, std::vector<std::int16_t>& samples, int& rate,
                    std::string& error) {
    SF_VIRTUAL_IO io{BytesLength, BytesSeek, BytesRead, BytesWrite, BytesTell};
    Bytes b{bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &b);
    if (!file) {
        error = std::string("the recording is no sound file: ") + sf_strerror(nullptr);
        return false;
    }
    return ReadOpen(file, info, "the recording", samples, rate, error);
}

}  // namespace zsim::audio
