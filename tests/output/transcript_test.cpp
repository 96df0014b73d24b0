/*
 * Feeds events to a Transcript that writes to string streams, then checks what came out. The JSON
 * stream gets one object per line, which Parse reads back; the second stream gets lines for
 * people. Either stream may be a null pointer, as the first test shows for the second one. Clock,
 * which formats the time stamps, is tested by itself.
 */
#include "sim/output/Transcript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace zsim {
namespace {

using Json = nlohmann::ordered_json;

// Json is the ordered type here, so the keys keep the order in which they were written; the test
// of the first two keys depends on that.
std::vector<Json> Parse(const std::string& lines) {
    std::vector<Json> events;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line))
        events.push_back(Json::parse(line));
    return events;
}

TEST(Transcript, CanLeaveOutTheAnnotationEventsAndKeepTheRest) {
    std::ostringstream json;
    Transcript t(&json, nullptr);
    t.LeaveOutAnnotations();
    t.Annotation(6, "GL-01", "Alpha_TWR - Roger GL-01 \n");
    t.State(7, "GL-01", "Communicating");
    std::vector<Json> e = Parse(json.str());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["ev"], "state");
}

TEST(Transcript, WritesOneJsonObjectPerEventWithTimeAndKindFirst) {
    std::ostringstream json, human;
    Transcript t(&json, &human);
    TxRecord reply{200,
                   118.0,
                   std::string("Alpha_TWR"),
                   std::string("GL-01"),
                   "message",
                   "Alpha_TWR - Roger GL-01 ",
                   true,
                   {}};
    t.Tx(72.4, reply);
    TxRecord list{200,   118.0,         std::string("Alpha_TWR"), std::string("GL-01"), "list", "",
                  false, {"ACLR", "SO"}};
    t.Tx(72.5, list);
    TxRecord request{
        200, 118.0, std::string("GL-01"), std::nullopt, "request", " - This is GL-01 ", true, {}};
    // In doubles this sum is 0.30000000000000004, which must come out as 0.3. The empty recipient
    // must become a JSON null.
    t.Tx(0.1 + 0.2, request);
    t.State(5.12, "GL-01", "Communicating");
    t.Annotation(6, "GL-01", "Alpha_TWR - Roger GL-01 \n");
    t.Key(7, "GL-01", 1, "1");
    t.Button(8, "GL-01", 2, 6, "CNTC");
    t.Flight(9, "GL-01", true, std::string("Alpha"), 2);
    t.Flight(10, "GL-01", false, std::nullopt, std::nullopt);
    t.Tune(11, "GL-01", "NAV1", 110.1);
    t.End(12, 600, 0.25, "pilots done");

    std::vector<Json> e = Parse(json.str());
    ASSERT_EQ(e.size(), 11u);
    for (const Json& j : e) {
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.begin().key(), "t");
        EXPECT_EQ(std::next(j.begin()).key(), "ev");
    }
    // Converting to plain json, which sorts its keys, makes this comparison ignore their order.
    // The comparisons of whole ordered objects below do check the order.
    EXPECT_EQ(nlohmann::json(e[0]),
              nlohmann::json::parse(
                  R"({"t":72.4,"ev":"tx","ch":200,"mhz":118.0,"from":"Alpha_TWR","to":"GL-01",
        "kind":"message","text":"Alpha_TWR - Roger GL-01 ","delivered":true})"));
    EXPECT_EQ(e[1]["codes"], Json::parse(R"(["ACLR","SO"])"));
    EXPECT_FALSE(e[1]["delivered"].get<bool>());
    EXPECT_TRUE(e[2]["to"].is_null());
    EXPECT_EQ(e[2]["t"].get<double>(), 0.3);  // sums of steps are printed short
    EXPECT_EQ(e[3],
              Json::parse(R"({"t":5.12,"ev":"state","vessel":"GL-01","state":"Communicating"})"));
    EXPECT_EQ(e[4]["text"], "Alpha_TWR - Roger GL-01 \n");
    // Numbers compare by value, so it does not matter whether the time is written as 7 or 7.0.
    EXPECT_EQ(e[5], Json::parse(R"({"t":7,"ev":"input","vessel":"GL-01","display":1,"key":"1"})"));
    EXPECT_EQ(e[6], Json::parse(R"({"t":8,"ev":"input","vessel":"GL-01","display":2,"button":6})"));
    EXPECT_EQ(
        e[7],
        Json::parse(
            R"({"t":9,"ev":"flight","vessel":"GL-01","status":"landed","base":"Alpha","pad":2})"));
    // A vessel in flight still has the base and pad keys, with null values, rather than lacking
    // them.
    EXPECT_EQ(
        e[8],
        Json::parse(
            R"({"t":10,"ev":"flight","vessel":"GL-01","status":"airborne","base":null,"pad":null})"));
    EXPECT_EQ(e[9],
              Json::parse(R"({"t":11,"ev":"tune","vessel":"GL-01","radio":"NAV1","mhz":110.1})"));
    EXPECT_EQ(e[10]["ev"], "end");
    EXPECT_EQ(e[10]["steps"], 600);

    std::istringstream lines(human.str());
    std::string first;
    std::getline(lines, first);
    // 72.4 s is 1 min 12.4 s. The message's trailing space is gone from this line, though the JSON
    // text keeps it.
    EXPECT_EQ(first, "[00:01:12.4] 118.00  Alpha_TWR > GL-01  Alpha_TWR - Roger GL-01");
    std::string second;
    std::getline(lines, second);
    // A list has no text, so its codes are shown instead, and the failed delivery is spelled out
    // at the end.
    EXPECT_EQ(second, "[00:01:12.5] 118.00  Alpha_TWR > GL-01  [offers ACLR SO]  (not delivered)");
    // Annotations are for people only in verbose mode.
    EXPECT_EQ(human.str().find("annotation"), std::string::npos);
}

TEST(Transcript, ClockShowsHoursMinutesSecondsAndTenths) {
    EXPECT_EQ(Transcript::Clock(0), "[00:00:00.0]");
    // 3725.46 s is 1 h, 2 min and 5.46 s, rounded to 5.5.
    EXPECT_EQ(Transcript::Clock(3725.46), "[01:02:05.5]");
    // Rounding has to come before the split into minutes and seconds: 59.96 rounds to 60.0, which
    // must carry into the minutes instead of showing as 60 seconds.
    EXPECT_EQ(Transcript::Clock(59.96), "[00:01:00.0]");
}

}  // namespace
}  // namespace zsim
