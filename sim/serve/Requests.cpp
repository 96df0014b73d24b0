/*
 * Turns the text of a request into a checked Request or a Refusal with its reason. ParseRequest is
 * given the action, ParseMessage finds it inside the object; both go through ParseObject, which
 * checks that the text is a JSON object, and then Parse, which picks the fields by action. The
 * field helpers throw Bad at the first fault and ParseObject turns that into a Refusal, so no
 * half-filled Request gets out. The say query, sound type and audio name are parsed separately,
 * without JSON.
 */
#include "sim/serve/Requests.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "sim/scenario/KeyNames.h"

namespace zsim::serve {

namespace {

using nlohmann::json;

// A refusal travels as an exception inside the parser only; callers get the variant.
struct Bad {
    std::string message;
};

// Refuses extra fields so that a misspelt optional one is not silently dropped: {"paused": true,
// "wrap": 5} would otherwise pause and lose the warp. Each action lists its fields here before
// reading them.
void OnlyFields(const json& body, std::initializer_list<const char*> allowed) {
    for (const auto& item : body.items()) {
        const std::string& name = item.key();
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* field) { return name == field; });
        if (!known)
            throw Bad{"unknown field \"" + name + "\""};
    }
}

// Returns a pointer into `body`, valid only while `body` lives unchanged. Null means an optional
// field was absent; a field given as JSON null is present, and then fails the caller's type test.
const json* Field(const json& body, const char* name, bool required) {
    auto found = body.find(name);
    if (found == body.end()) {
        if (required)
            throw Bad{std::string("missing field \"") + name + "\""};
        return nullptr;
    }
    return &*found;
}

std::optional<double> Number(const json& body, const char* name, double low, double high,
                             bool required = false) {
    const json* v = Field(body, name, required);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw Bad{std::string("\"") + name + "\" must be a number"};
    double x = v->get<double>();
    // Both limits are allowed values. The finite test is needed besides them because a NaN
    // compares false with either limit.
    if (!std::isfinite(x) || x < low || x > high) {
        std::ostringstream range;
        range << "\"" << name << "\" must be from " << low << " to " << high;
        throw Bad{range.str()};
    }
    return x;
}

int Integer(const json& body, const char* name, int low, int high) {
    const json* v = Field(body, name, true);
    // A number written 1.0 is stored as floating point and refused here. The range is tested as
    // long long, before the cast to int could cut the value. An unsigned value too large for long
    // long turns negative and falls below `low`, so `low` must not be negative for this to hold.
    if (!v->is_number_integer() || v->get<long long>() < low || v->get<long long>() > high) {
        throw Bad{std::string("\"") + name + "\" must be a whole number from " +
                  std::to_string(low) + " to " + std::to_string(high)};
    }
    return static_cast<int>(v->get<long long>());
}

std::optional<bool> Flag(const json& body, const char* name, bool required = false) {
    const json* v = Field(body, name, required);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        throw Bad{std::string("\"") + name + "\" must be true or false"};
    return v->get<bool>();
}

std::string Text(const json& body, const char* name) {
    const json* v = Field(body, name, true);
    if (!v->is_string())
        throw Bad{std::string("\"") + name + "\" must be a string"};
    return v->get<std::string>();
}

// An empty result means the field was absent, which later reads as the focus vessel. A vessel that
// is given must be a string from the list even where the field is optional.
std::string VesselField(const json& body, const std::vector<std::string>& vessels, bool required) {
    if (!Field(body, "vessel", required))
        return {};
    std::string name = Text(body, "vessel");
    if (std::find(vessels.begin(), vessels.end(), name) == vessels.end())
        throw Bad{"no vessel \"" + name + "\""};
    return name;
}

// Each branch sets the kind and its own fields. Actions on a vessel fall through to the shared
// optional "vessel" at the end; focus returns early because it requires one, and time, end and
// restart because they take none.
Request Parse(std::string_view action, const json& body, const std::vector<std::string>& vessels) {
    Request r;
    if (action == "button") {
        OnlyFields(body, {"display", "button", "vessel"});
        r.kind = Request::Kind::Button;
        r.display = Integer(body, "display", 1, 2);
        r.button = Integer(body, "button", 0, 11);
    } else if (action == "key") {
        OnlyFields(body, {"display", "key", "vessel"});
        r.kind = Request::Kind::Key;
        r.display = Integer(body, "display", 1, 2);
        r.key = Text(body, "key");
        if (KeyCodeForName(r.key) == 0)
            throw Bad{"no key \"" + r.key + "\" (one letter, digit or punctuation, or Return)"};
    } else if (action == "open") {
        OnlyFields(body, {"display", "mode", "vessel"});
        r.kind = Request::Kind::Open;
        r.display = Integer(body, "display", 1, 2);
        r.mode = Text(body, "mode");
        if (r.mode != "Traffic Control" && r.mode != "Comms Radio")
            throw Bad{"no display mode \"" + r.mode + "\""};
    } else if (action == "close") {
        OnlyFields(body, {"display", "vessel"});
        r.kind = Request::Kind::Close;
        r.display = Integer(body, "display", 1, 2);
    } else if (action == "focus") {
        OnlyFields(body, {"vessel"});
        r.kind = Request::Kind::Focus;
        r.vessel = VesselField(body, vessels, true);
        return r;
    } else if (action == "pilot") {
        OnlyFields(body, {"on", "vessel"});
        r.kind = Request::Kind::Pilot;
        // With `required` true, Flag either throws or returns a value, so the dereference always
        // has one.
        r.on = *Flag(body, "on", true);
    } else if (action == "fly") {
        OnlyFields(body, {"heading", "speed", "alt", "land", "hover", "vessel"});
        std::optional<bool> land = Flag(body, "land");
        std::optional<bool> hover = Flag(body, "hover");
        r.heading = Number(body, "heading", 0, 360);
        r.speed = Number(body, "speed", 0, 2000);
        r.alt = Number(body, "alt", 0, 100000);
        // Tests whether each target was given, not its value: a heading of 0 counts.
        bool targets = r.heading || r.speed || r.alt;
        if ((land && !*land) || (hover && !*hover))
            throw Bad{"\"land\" and \"hover\" can only be true"};
        // Exactly one of the three forms must be present. {"land": true, "speed": 50} adds up to 2
        // and is refused, as is {} with 0.
        if ((land ? 1 : 0) + (hover ? 1 : 0) + (targets ? 1 : 0) != 1)
            throw Bad{"give flight targets (heading, speed, alt), or land, or hover"};
        // False was refused above, so a present `land` or `hover` is true and presence alone can
        // choose the kind.
        r.kind = land ? Request::Kind::Land : hover ? Request::Kind::Hover : Request::Kind::Fly;
    } else if (action == "time") {
        OnlyFields(body, {"paused", "warp"});
        r.kind = Request::Kind::Time;
        r.paused = Flag(body, "paused");
        r.warp = Number(body, "warp", 1, 100);
        // Either field alone is enough; the one left out stays nullopt, which tells it apart from
        // a given false.
        if (!r.paused && !r.warp)
            throw Bad{"give \"paused\" or \"warp\""};
        return r;
    } else if (action == "end" || action == "restart") {
        OnlyFields(body, {});
        r.kind = action == "end" ? Request::Kind::End : Request::Kind::Restart;
        return r;
    } else {
        throw Bad{"no action \"" + std::string(action) + "\""};
    }
    r.vessel = VesselField(body, vessels, false);
    return r;
}

// `action` empty: the object names its own, and may carry an "id" for its answer (a WebSocket
// message), which `id` gets when it is a whole number.
std::variant<Request, Refusal> ParseObject(std::string_view action, std::string_view text,
                                           const std::vector<std::string>& vessels,
                                           std::optional<std::int64_t>* id = nullptr) {
    // The last argument turns parse exceptions off: bad text comes back as a discarded value,
    // tested next.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return Refusal{"the body is not JSON"};
    if (!parsed.is_object())
        return Refusal{"the body must be a JSON object"};
    std::string own(action);
    if (id) {
        // Read before the action is checked, so that a message refused for its action or fields
        // still has its number to be answered by. An "id" that is no whole number is ignored, not
        // refused.
        auto given = parsed.find("id");
        if (given != parsed.end() && given->is_number_integer())
            *id = given->get<std::int64_t>();
        auto named = parsed.find("action");
        if (named == parsed.end() || !named->is_string())
            return Refusal{"a message names its \"action\" (a string)"};
        own = named->get<std::string>();
        // Both must go before Parse, whose OnlyFields would refuse them as unknown. They are not
        // removed from a body whose action came separately, so there they are refused.
        parsed.erase("action");
        parsed.erase("id");
    }
    try {
        return Parse(own, parsed, vessels);
    } catch (const Bad& bad) {
        return Refusal{bad.message};
    }
}

}  // namespace

std::variant<Request, Refusal> ParseRequest(std::string_view action, std::string_view body,
                                            const std::vector<std::string>& vessels) {
    return ParseObject(action, body, vessels);
}

Message ParseMessage(std::string_view text, const std::vector<std::string>& vessels) {
    Message m;
    // Passing the address of `m.id` is what makes ParseObject look for the action inside the
    // object.
    m.request = ParseObject({}, text, vessels, &m.id);
    return m;
}

// Compares the whole query, so "display=2&x=1" or a repeated parameter gives nullopt.
std::optional<int> ParseSayQuery(std::string_view query) {
    if (query.empty() || query == "display=1")
        return 1;
    if (query == "display=2")
        return 2;
    return std::nullopt;
}

bool SoundContentType(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.remove_suffix(1);
    while (!type.empty() && type.front() == ' ')
        type.remove_prefix(1);
    std::string lower(type);
    // Lowers ASCII letters only, whatever the locale; the names compared below need no more.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == "audio/wav" || lower == "audio/wave" || lower == "audio/x-wav";
}

// "3f/12.wav" splits at the first slash into run "3f" and, with the extension off, digits "12",
// giving seq 12. A second slash would land among the digits and be refused there.
std::optional<AudioName> ParseAudioName(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 32)
        return std::nullopt;
    AudioName audio;
    audio.run = std::string(name.substr(0, slash));
    for (char c : audio.run)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    name.remove_prefix(slash + 1);
    const std::string_view ext = ".wav";
    // The size must exceed the extension's, so that at least one character is left for the number.
    if (name.size() <= ext.size() || name.substr(name.size() - ext.size()) != ext)
        return std::nullopt;
    const std::string_view digits = name.substr(0, name.size() - ext.size());
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), audio.seq);
    // from_chars stops quietly at the first non-digit, so "12a" is caught only by the test on
    // `end`. Too large a number sets `error`, and a sign is not accepted for an unsigned value.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return audio;
}

}  // namespace zsim::serve
