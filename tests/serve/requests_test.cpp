// What the page may ask of the served simulation: every accepted shape and what it becomes, and
// a table of refusals with the reason the page is given.
#include "sim/serve/Requests.h"

#include <gtest/gtest.h>

namespace zsim::serve {
namespace {

// The vessels the parser is told exist. A request for another one is refused, which is why GL-03
// serves as the unknown vessel below.
const std::vector<std::string> kVessels = {"GL-01", "GL-02"};

// Parses a request that must be accepted. ParseRequest returns either a Request or a Refusal; a
// refusal is recorded as a failure with its reason, and a default Request goes back so that the
// caller's checks still have something to read. The ASSERT macros cannot be used in a function
// that returns a value.
Request Accepted(std::string_view action, std::string_view body) {
    auto parsed = ParseRequest(action, body, kVessels);
    if (auto* refusal = std::get_if<Refusal>(&parsed))
        ADD_FAILURE() << action << " " << body << ": " << refusal->message;
    return std::holds_alternative<Request>(parsed) ? std::get<Request>(parsed) : Request{};
}

TEST(ServeRequests, EachActionBecomesTheInputItNames) {
    // Display 2 and button 11 are the highest numbers accepted, the counterpart of the refusals
    // just past them in the table below.
    Request button = Accepted("button", R"({"display": 2, "button": 11, "vessel": "GL-02"})");
    EXPECT_EQ(button.kind, Request::Kind::Button);
    EXPECT_EQ(button.display, 2);
    EXPECT_EQ(button.button, 11);
    EXPECT_EQ(button.vessel, "GL-02");

    Request key = Accepted("key", R"({"display": 1, "key": "Return"})");
    EXPECT_EQ(key.kind, Request::Kind::Key);
    EXPECT_EQ(key.key, "Return");
    EXPECT_EQ(key.vessel, "") << "no vessel named: the focus vessel";
    EXPECT_EQ(Accepted("key", R"({"display": 1, "key": "."})").key, ".");

    Request open = Accepted("open", R"({"display": 2, "mode": "Comms Radio"})");
    EXPECT_EQ(open.kind, Request::Kind::Open);
    EXPECT_EQ(open.mode, "Comms Radio");
    EXPECT_EQ(Accepted("close", R"({"display": 1})").kind, Request::Kind::Close);
    EXPECT_EQ(Accepted("focus", R"({"vessel": "GL-02"})").vessel, "GL-02");
    EXPECT_TRUE(Accepted("pilot", R"({"on": true})").on);

    // A target that is not given stays unset, so it can be told from a speed of 0, which lies
    // within the accepted range of 0 to 2000.
    Request fly = Accepted("fly", R"({"heading": 270, "alt": 1500})");
    EXPECT_EQ(fly.kind, Request::Kind::Fly);
    EXPECT_EQ(fly.heading, 270);
    EXPECT_FALSE(fly.speed.has_value());
    EXPECT_EQ(fly.alt, 1500);
    // The kind does not simply repeat the action: "fly" becomes Fly, Land or Hover, depending on
    // the fields in its body.
    EXPECT_EQ(Accepted("fly", R"({"land": true})").kind, Request::Kind::Land);
    EXPECT_EQ(Accepted("fly", R"({"hover": true, "vessel": "GL-01"})").kind, Request::Kind::Hover);

    Request time = Accepted("time", R"({"paused": true, "warp": 100})");
    // Both fields may come in one request, and either of them is enough; the table below refuses a
    // request with neither.
    EXPECT_EQ(time.paused, true);
    EXPECT_EQ(time.warp, 100);
    EXPECT_EQ(Accepted("end", "{}").kind, Request::Kind::End);
    EXPECT_EQ(Accepted("restart", "{}").kind, Request::Kind::Restart);
}

struct Refused {
    const char* action;
    const char* body;
    const char* reason;  // part of the message
};

// Numbers are tried outside their ranges: buttons 12 and -1 against 0 to 11, heading 361 against
// 360, warp 0.5 against 1. A wrong type is refused and not converted, so the string "1" is no
// display. 1e400 is more than a double can hold, and the row expects it to fail as JSON before any
// range is looked at. A landing given together with a heading is refused as well, since the two
// contradict each other.
TEST(ServeRequests, AnythingElseIsRefusedWithItsReason) {
    const Refused cases[] = {
        {"button", "", "not JSON"},
        {"button", "[1, 2]", "JSON object"},
        {"button", R"({"display": 1})", "missing field \"button\""},
        {"button", R"({"display": 1, "button": 12})", "from 0 to 11"},
        {"button", R"({"display": 1, "button": -1})", "from 0 to 11"},
        {"button", R"({"display": 1, "button": 2.5})", "whole number"},
        {"button", R"({"display": 0, "button": 1})", "from 1 to 2"},
        {"button", R"({"display": "1", "button": 1})", "whole number"},
        {"button", R"({"display": 1, "button": 1, "force": true})", "unknown field \"force\""},
        {"button", R"({"display": 1, "button": 1, "vessel": "GL-03"})", "no vessel \"GL-03\""},
        {"key", R"({"display": 1, "key": "F1"})", "no key \"F1\""},
        {"key", R"({"display": 1, "key": ""})", "no key"},
        {"key", R"({"display": 1, "key": 7})", "must be a string"},
        {"open", R"({"display": 1, "mode": "Orbit"})", "no display mode \"Orbit\""},
        {"focus", R"({})", "missing field \"vessel\""},
        {"pilot", R"({"on": "yes"})", "true or false"},
        {"fly", R"({})", "give flight targets"},
        {"fly", R"({"land": true, "heading": 90})", "give flight targets"},
        {"fly", R"({"land": false})", "only be true"},
        {"fly", R"({"heading": 361})", "from 0 to 360"},
        {"fly", R"({"speed": -5})", "from 0 to 2000"},
        {"time", R"({})", "give \"paused\" or \"warp\""},
        {"time", R"({"warp": 0.5})", "from 1 to 100"},
        {"time", R"({"warp": 1e400})", "not JSON"},
        {"launch", R"({})", "no action \"launch\""},
    };
    for (const Refused& c : cases) {
        auto parsed = ParseRequest(c.action, c.body, kVessels);
        auto* refusal = std::get_if<Refusal>(&parsed);
        // This has to be an ASSERT, because the next line dereferences the refusal, which is null
        // when the request was accepted.
        ASSERT_NE(refusal, nullptr) << c.action << " " << c.body;
        EXPECT_NE(refusal->message.find(c.reason), std::string::npos)
            << c.action << " " << c.body << ": " << refusal->message;
    }
}

// A name is a run of at most 32 lower-case hex digits, a slash, a plain decimal number and ".wav",
// with nothing before, between or after.
TEST(ServeRequests, AnAudioClipIsAskedForByItsRunAndTransmissionNumberOnly) {
    struct Good {
        const char* name;
        const char* run;
        std::uint64_t seq;
    };
    // 18446744073709551615 is the largest 64-bit number and must come through exactly. The list
    // below has the number one higher, which must be refused and not wrap round to 0.
    for (const Good& g : {Good{"a1/0.wav", "a1", 0}, Good{"00ff/42.wav", "00ff", 42},
                          Good{"0123456789abcdef0123456789abcdef/18446744073709551615.wav",
                               "0123456789abcdef0123456789abcdef", UINT64_MAX}}) {
        const std::optional<AudioName> audio = ParseAudioName(g.name);
        ASSERT_TRUE(audio.has_value()) << g.name;
        EXPECT_EQ(audio->run, g.run);
        EXPECT_EQ(audio->seq, g.seq);
    }
    // Signs and leading spaces are here because common conversions such as strtoull accept them,
    // so the digits need a check of their own. The long run has 33 digits, one more than the
    // longest good one above.
    for (const char* bad : {"",
                            "0.wav",
                            "/0.wav",
                            "a1/",
                            "a1/.wav",
                            "a1/42",
                            "a1/42.mp3",
                            "a1/-1.wav",
                            "a1/+1.wav",
                            "a1/ 1.wav",
                            "a1/1 .wav",
                            "a1/0x1.wav",
                            "a1/1.5.wav",
                            "a1/../1.wav",
                            "../a1/1.wav",
                            "A1/1.wav",
                            "g1/1.wav",
                            "a1/18446744073709551616.wav",
                            "0123456789abcdef0123456789abcdef0/1.wav",
                            "a1/2/1.wav"})
        EXPECT_EQ(ParseAudioName(bad), std::nullopt) << '"' << bad << '"';
}

// In a message the action and the id travel in the same object as the action's fields. Those two
// must therefore not count as unknown fields, while any other extra one, such as "now", still
// does.
TEST(ServeRequests, AWebSocketMessageNamesItsActionAndIsAnsweredByItsId) {
    Message m =
        ParseMessage(R"({"id": 7, "action": "button", "display": 2, "button": 11})", kVessels);
    EXPECT_EQ(m.id, 7);
    ASSERT_TRUE(std::holds_alternative<Request>(m.request));
    EXPECT_EQ(std::get<Request>(m.request).button, 11);
    // A message without an id is accepted too.
    EXPECT_EQ(std::get<Request>(ParseMessage(R"({"action": "restart"})", kVessels).request).kind,
              Request::Kind::Restart);

    struct Row {
        const char* text;
        std::optional<std::int64_t> id;
        const char* reason;
    };
    // The id comes back with a refusal wherever it could be read as a number, so the page can tell
    // which of its messages failed. When the id is a string, or the text is no JSON object, there
    // is none to return and the field stays unset.
    const Row rows[] = {
        {R"({"id": 3, "action": "button", "display": 1, "button": 12})", 3, "from 0 to 11"},
        {R"({"id": 4, "display": 1})", 4, "names its \"action\""},
        {R"({"id": 5, "action": 5})", 5, "names its \"action\""},
        {R"({"id": 6, "action": "launch"})", 6, "no action \"launch\""},
        {R"({"id": 7, "action": "end", "now": true})", 7, "unknown field \"now\""},
        {R"({"id": "x", "action": "end", "display": 1})", std::nullopt, "unknown field"},
        {"{not json", std::nullopt, "not JSON"},
        {"[1]", std::nullopt, "JSON object"},
    };
    for (const Row& row : rows) {
        Message refused = ParseMessage(row.text, kVessels);
        EXPECT_EQ(refused.id, row.id) << row.text;
        auto* refusal = std::get_if<Refusal>(&refused.request);
        // The variant must hold a Refusal before its message is read; a row accepted by mistake
        // stops the test here with its text.
        ASSERT_NE(refusal, nullptr) << row.text;
        EXPECT_NE(refusal->message.find(row.reason), std::string::npos)
            << row.text << ": " << refusal->message;
    }
}

}  // namespace
}  // namespace zsim::serve
