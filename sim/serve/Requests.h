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
//   end     {}          the run ends now, as at its duration
//   restart {}          the run starts again from the scenario's beginning, as a new run
//
// One more takes a recording instead of JSON: POST /api/say[?display=1|2] with a sound file
// (Content-Type audio/wav) as the body, what the pilot of the focus vessel said into the radio
// while push-to-talk was held; it is recognised on the simulation thread against what that
// display's Traffic Control main page offers (sim/audio/PilotRequests.h).
//
// "vessel" defaults to the focus vessel; a named one must be a vessel of the world as the latest
// published state lists it. Over the page's WebSocket the same request is one text message, the
// action and an optional number to answer by beside the fields: {"id": 7, "action": "button",
// "display": 1, "button": 6} (sim/serve/protocol.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zsim::serve {

struct Request {
    enum class Kind {
        Button,
        Key,
        Open,
        Close,
        Focus,
        Pilot,
        Fly,
        Land,
        Hover,
        Time,
        End,
        Restart,
        Say
    };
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
    std::string recording;  // for Say: the sound file's bytes
};

struct Refusal {
    std::string message;
};

// `vessels`: the names a request may name.
std::variant<Request, Refusal> ParseRequest(std::string_view action, std::string_view body,
                                            const std::vector<std::string>& vessels);

// The display a POST /api/say is for, from its query ("" or "display=1": 1, "display=2": 2);
// nullopt for any other query.
std::optional<int> ParseSayQuery(std::string_view query);
// A recording's media type: audio/wav (or audio/wave, audio/x-wav), parameters allowed.
bool SoundContentType(std::string_view contentType);

// One WebSocket message of the page: its "id" (when it gave a whole number) and the request.
struct Message {
    std::optional<std::int64_t> id;
    std::variant<Request, Refusal> request;
};
Message ParseMessage(std::string_view text, const std::vector<std::string>& vessels);

// What a GET /api/audio/<name> asks for: "<run>/<seq>.wav", the run's identity (1 to 32
// lower-case hexadecimal digits) and the transmission number (digits only, that fit in 64
// bits). Nullopt for any other name.
struct AudioName {
    std::string run;
    std::uint64_t seq = 0;
};
std::optional<AudioName> ParseAudioName(std::string_view name);

}  // namespace zsim::serve
