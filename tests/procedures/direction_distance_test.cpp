// The planet controller's direction and distance answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "controller_module/procedures/CTaskBaseDirectionRequest.h"
#include "controller_module/procedures/CTaskBaseDistanceRequest.h"
#include "controller_module/procedures/CmdBaseDirectionRequest.h"
#include "controller_module/procedures/CmdBaseDistanceRequest.h"
#include "tests/procedures/ProcedureFixture.h"

namespace ptest {
namespace {

constexpr int kPlanet = 270;  // 121.50 MHz
// Degrees of arc for one metre along the equator: 57.2958 / 6371000 is about 0.000008993, so 999 m
// becomes roughly 0.00898 degrees. The rows negate the metres to put the vessel west of Zero.
constexpr double kDegreesPerMetreOnEquator = 57.29577951308232 / kEarthRadius;

// The base Zero lies on the equator at longitude 0; a vessel on the equator west of it at
// height 0 is exactly `metres` away over the surface.
struct AnswerRow {
    const char* name;
    const char* code;
    double lat;  // vessel, degrees
    double lng;
    // Compared as a whole string, so the trailing blank counts.
    const char* expected;
};

class AnswerTest : public ProcedureTest, public ::testing::WithParamInterface<AnswerRow> {};

// Signing on comes first because SendOffered can only copy a command from a list the planet
// controller has already sent.
TEST_P(AnswerTest, AnswersWithOneMessage) {
    const AnswerRow& row = GetParam();
    zsim::Vessel* v = w.AddVessel("GL-01").At(earth, row.lat, row.lng, 0.0).Airspeed(100);
    Pilot* pilot = PilotFor(v, kPlanet);
    SignOn(pilot, planet);
    // Taken after the sign-on, so its replies don't count towards the one answer.
    const std::size_t before = pilot->texts.size();
    ASSERT_TRUE(pilot->SendOffered(row.code, zero));
    // A fixed wait of 30 steps rather than a stop at the first text, so a second message would
    // also be caught.
    w.RunFor(3);
    ASSERT_EQ(pilot->texts.size(), before + 1) << pilot->Transcript(before);
    EXPECT_EQ(pilot->texts[before].text, row.expected);
}

// The distance rows sit on both sides of the unit change: 999 stays in metres, while 1000 becomes
// 1K. In JustWestOfNorth the base lies atan(0.0005 / 0.2), about 0.14 degrees, west of north; the
// bearing of 359.86 rounds to 360 and is not wrapped to 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(AnswerRow{"DueEast", "RDIR", 0.0, -1.0, "GL-01 - Heading to Zero is 90. "},
                      AnswerRow{"JustWestOfNorth", "RDIR", -0.2, 0.0005,
                                "GL-01 - Heading to Zero is 360. "},
                      AnswerRow{"Metres", "RDIS", 0.0, -999.0 * kDegreesPerMetreOnEquator,
                                "GL-01 - Distance to Zero is 999. "},
                      AnswerRow{"OneKilometre", "RDIS", 0.0, -1000.0 * kDegreesPerMetreOnEquator,
                                "GL-01 - Distance to Zero is 1K. "},
                      AnswerRow{"Kilometres", "RDIS", 0.0, -12345.0 * kDegreesPerMetreOnEquator,
                                "GL-01 - Distance to Zero is 12K. "},
                      AnswerRow{"Megametres", "RDIS", 0.0, -3000000.0 * kDegreesPerMetreOnEquator,
                                "GL-01 - Distance to Zero is 3M. "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcedureTest, DirectionFromAVesselNotSignedOnIsRefused) {
    zsim::Vessel* v = w.AddVessel("GL-01").At(earth, 0.0, -1.0, 1000.0);
    Pilot* pilot = PilotFor(v, kPlanet);
    // Built by hand, since a pilot that has not signed on has no list to copy from. The base is
    // filled in so that the missing sign-on is the only reason to refuse.
    auto* request = new CmdBaseDirectionRequest();
    request->base = zero;
    pilot->Send(request, planet);
    w.RunFor(3);
    ASSERT_EQ(pilot->texts.size(), 2u) << pilot->Transcript();
    EXPECT_EQ(pilot->texts[0].text, "Earth_PLN - GL-01 not identified on my radar. ");
    EXPECT_EQ(pilot->texts[1].text, "Please perform Sign-On procedure. ");
}

// The pilot is signed on, so the silence comes from the missing base. The task checks at the end
// show that both requests were dropped and are not still waiting.
TEST_F(ProcedureTest, RequestsWithoutABaseAreNotAnswered) {
    zsim::Vessel* v = w.AddVessel("GL-01").At(earth, 0.0, -1.0, 1000.0);
    Pilot* pilot = PilotFor(v, kPlanet);
    SignOn(pilot, planet);
    const std::size_t before = pilot->texts.size();
    pilot->Send(new CmdBaseDirectionRequest(), planet);
    w.RunFor(2);
    pilot->Send(new CmdBaseDistanceRequest(), planet);
    w.RunFor(3);
    EXPECT_EQ(pilot->texts.size(), before) << pilot->Transcript(before);
    EXPECT_EQ(FindTask<CTaskBaseDirectionRequest>(planet), nullptr);
    EXPECT_EQ(FindTask<CTaskBaseDistanceRequest>(planet), nullptr);
}

}  // namespace
}  // namespace ptest
