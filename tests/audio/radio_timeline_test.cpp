// The radio's traffic on one timeline, and what one vessel's radios heard.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim/audio/RadioTimeline.h"

namespace {

using namespace zsim::audio;

struct TimelineRow {
    const char* what;
    std::vector<double> times;
    std::vector<double> durations;
    std::vector<double> starts;
};

const TimelineRow kTimelines[] = {
    {"a first call waits at most 2 s", {100.0}, {1.0}, {2.0}},
    {"a first call at its time when that is sooner", {0.5}, {1.0}, {0.5}},
    {"calls apart by more than 2 s are 2 s apart",
     {0.5, 10.0, 11.5},
     {1.0, 1.0, 1.0},
     {0.5, 3.5, 5.0}},
    {"a call on a busy channel waits for the one before", {1.0, 1.2}, {2.0, 1.0}, {1.0, 3.4}},
    {"a queue of calls waits in turn", {0.0, 0.1, 0.2}, {1.0, 1.0, 1.0}, {0.0, 1.4, 2.8}},
    {"a wait counts against the silence after it",
     {0.0, 0.5, 3.0},
     {1.0, 1.0, 1.0},
     {0.0, 1.4, 3.4}},
};

void PrintTo(const TimelineRow& row, std::ostream* os) {
    *os << row.what;
}

class PlaceOnTimelineTest : public ::testing::TestWithParam<TimelineRow> {};

TEST_P(PlaceOnTimelineTest, LaysCallsOnTheChannelInTurn) {
    const TimelineRow& row = GetParam();
    const std::vector<Placement> placed = PlaceOnTimeline(row.times, row.durations);
    ASSERT_EQ(placed.size(), row.starts.size()) << row.what;
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i].start, row.starts[i], 1e-9) << row.what << ", call " << i;
        EXPECT_NEAR(placed[i].end, row.starts[i] + row.durations[i], 1e-9) << row.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, PlaceOnTimelineTest, ::testing::ValuesIn(kTimelines));

RadioCall Call(int channel, const char* from, const char* to, bool delivered = true,
               const char* kind = "message") {
    RadioCall c;
    c.channel = channel;
    c.from = from;
    c.to = to;
    c.kind = kind;
    c.text = kind == std::string("list") ? "" : "words ";
    c.delivered = delivered;
    return c;
}

TEST(HeardByTest, AVesselHearsTheChannelsItsTrafficShowsItsRadiosOn) {
    const std::vector<RadioCall> calls = {
        Call(200, "GL-01", "Alpha_TWR", true, "request"),  // 0 heard: its own call, COM1 on 200
        Call(200, "Alpha_TWR", "GL-01"),                   // 1 heard: the answer
        Call(200, "Alpha_TWR", "GL-02"),                   // 2 heard: another vessel, same channel
        Call(230, "Bravo_TWR", "GL-02"),                   // 3 not heard: another channel
        Call(200, "Alpha_TWR", "GL-01", true, "list"),     // 4 not heard: nothing said
        Call(100, "Earth_PLN", "GL-01"),                   // 5 heard: delivered, a radio on 100
        Call(100, "Earth_PLN", "GL-03"),                   // 6 heard: COM2's channel
        Call(200, "Alpha_TWR", "GL-01", false),            // 7 not heard: COM1 left 200
        Call(200, "Alpha_TWR", "GL-02"),                   // 8 not heard any more
        Call(100, "Earth_PLN", "GL-03"),                   // 9 heard: COM2 still on 100
        Call(230, "GL-01", "Bravo_TWR", true, "request"),  // 10 heard: COM1 now on 230
        Call(230, "Bravo_TWR", "GL-02", false),            // 11 heard: undelivered to GL-02 only
    };
    EXPECT_EQ(HeardBy(calls, "GL-01"), (std::vector<size_t>{0, 1, 2, 5, 6, 9, 10, 11}));
    EXPECT_TRUE(HeardBy(calls, "GL-09").empty());
}

}  // namespace
