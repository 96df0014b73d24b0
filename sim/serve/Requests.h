// What a page may ask of the served simulation, read and checked on the HTTP thread before it
// goes anywhere near the simulation. A request is one POST to /api/<action> with a JSON object
// body; anything that is not exactly one of the shapes below is refused with the reason, and a
// refused request changes nothing.
//
//   button  {"display": 1|2, "button": 0..11, "vessel"?}
//   key     {"display": 1|2, "key": "Return" | one typed character, "vessel"?}
//   open    {"display": 1|2, "mode": "Traffic Control" | "Comms Radio", "vessel"?}
//   close   {"display": 1|2, "vessel"?}
//   focus   {"vessel"}
//   pilot   {"on": bool, "vessel"?}
//   fly     {"heading"?: 0..360, "speed"?: 0..2000, "alt"?: 0..100000, "vessel"?}
//           or {"land": true} or {"hover": true} (with "vessel"?)
//   time    {"paused"?: bool, "warp"?: 1..100}
//
// "vessel" defaults to the focus vessel; a named one must be a vessel of the world as the latest
// published state lists it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zsim::serve {

struct Request {
    enum class Kind { Button, Key, Open, Close, Focus, Pilot, Fly, Land, Hover, Time };
    Kind kind = Kind::Button;
    std::string vessel;  // empty: the focus vessel
    int display = 1;     // 1-based
    int button = 0;
    std::string key;                            // "Return" or one character
    std::string mode;                           // for Open
    bool on = false;                            // for Pilot
    std::optional<double> heading, speed, alt;  // degrees, m/s, metres
    std::optional<bool> paused;
    std::optional<double> warp;
};

struct Refusal {
    std::string message;
};

// `vessels`: the names a request may name.
std::variant<Request, Refusal> ParseRequest(std::string_view action, std::string_view body,
                                            const std::vector<std::string>& vessels);

// The transmission number a GET /api/audio/<name> asks for: "<seq>.wav", digits only, that fit
// in 64 bits. Nullopt for any other name.
std::optional<std::uint64_t> ParseAudioName(std::string_view name);

}  // namespace zsim::serve
