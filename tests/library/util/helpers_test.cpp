// The geometry and text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "library/util/Geometry.h"
#include "library/util/Text.h"

namespace {

// Checks the free functions for bearings, surface distances, distance labels and token joining
// against tables of inputs and expected results. Angles are in radians. Numbers are compared
// within a small tolerance, or exactly where the last bit matters. The functions that write text
// fill buffers of the caller, and in the size tests these are preset to '#' so that a write past
// the limit shows.
constexpr double kPi = 3.14159265358979323846;

struct HeadingCase {
    double lat1, lng1, lat2, lng2;
    double heading;
};

TEST(GetHeading, IsTheInitialBearingClockwiseFromNorth) {
    // The third and sixth arguments differ at the call (1.0 and 2.0) and leave the bearing
    // unchanged. A negative angle is raised by the constant: due west, -pi/2, becomes about 4.712.
    const HeadingCase cases[] = {
        {0, 0, 0, 0.1, kPi / 2},                       // east
        {0, 0, 0, -0.1, -kPi / 2 + 6.28318530717958},  // west, through the constant
        {0, 0, 0.1, 0, 0},                             // north
        {0, 0, -0.1, 0, kPi},                          // south
        {0.3, 0.2, 0.3, 0.2, 0},                       // to itself
    };
    for (const HeadingCase& c : cases) {
        EXPECT_NEAR(GetHeading(c.lat1, c.lng1, 1.0, c.lat2, c.lng2, 2.0), c.heading, 1e-12)
            << c.lat2 << " " << c.lng2;
    }
    // The constant is slightly less than two pi; due west is computed through it exactly.
    EXPECT_EQ(GetHeading(0, 0, 0, 0, -0.1, 0), -kPi / 2 + 6.28318530717958);
}

TEST(GetSurfaceDistance, IsTheHaversineOnTheMeanRadius) {
    EXPECT_NEAR(GetSurfaceDistance(0, 0, 6371000, 0, 0.001, 6371000), 6371.0, 1e-6);
    // The radii 1000 and 3000 average to 2000, and 2000 * 0.001 rad gives 2.0.
    EXPECT_NEAR(GetSurfaceDistance(0, 0, 1000, 0, 0.001, 3000), 2.0, 1e-9);
    EXPECT_NEAR(GetSurfaceDistance(kPi / 2, 0, 1, -kPi / 2, 0, 1), kPi, 1e-9);
    EXPECT_EQ(GetSurfaceDistance(0.4, 1.0, 6371000, 0.4, 1.0, 6371000), 0.0);
}

TEST(GetSurfaceDistance, FromTwoSurfacePointsIsTheSameToTheLastBit) {
    // A list shows distances rounded from these: a difference in the last bit can change a digit.
    const double points[][3] = {
        {0.4, -1.4, 6371000},     {0.41, -1.41, 6372000.5}, {-1.2, 3.1, 1737400},
        {1.5707, -3.14, 6371000}, {0.0, 0.0, 1.0},          {-0.33, 2.2, 6371000.125},
    };
    for (const auto& from : points) {
        for (const auto& to : points) {
            const SurfacePoint a(from[0], from[1], from[2]);
            EXPECT_EQ(GetSurfaceDistance(a, SurfacePoint(to[0], to[1], to[2])),
                      GetSurfaceDistance(from[0], from[1], from[2], to[0], to[1], to[2]))
                << from[0] << " " << to[0];
        }
    }
}

struct DistanceCase {
    double value;
    int width;
    const char* text;
};

TEST(FormatDistance, ScalesByThousandsWithAPrefixLetter) {
    // 999.4 is already scaled: 0.9994K rounds to 1K. Halves go to the even digit, so 1.5M and 2.5G
    // both show a 2. T is the last prefix, hence 1000T. The width is a minimum that includes the
    // letter, and -5000 stays unscaled.
    const DistanceCase cases[] = {
        {999.0, 6, "   999"}, {999.4, 6, "    1K"}, {1000.0, 6, "    1K"},
        {1.5e6, 6, "    2M"}, {2.5e9, 6, "    2G"}, {1e15, 6, " 1000T"},
        {12.3, 0, "12"},      {-5000, 4, "-5000"},  {123456.0, 1, "123K"},
    };
    for (const DistanceCase& c : cases) {
        char out[32];
        FormatDistance(c.value, out, c.width);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

TEST(FormatDistance, NeverWritesPastTheGivenSize) {
    char out[12];
    std::memset(out, '#', sizeof out);
    FormatDistance(1e300, out, 8, 6);  // 1e288 T: far longer than the buffer
    // A size of 8 means 7 characters and the terminator, so out[8] is the first byte that must
    // stay untouched.
    EXPECT_EQ(std::strlen(out), 7u);
    EXPECT_EQ(out[8], '#');

    char small[kFormatDistanceMinSize];
    FormatDistance(1e300, small, 6);
    EXPECT_EQ(std::strlen(small), kFormatDistanceMinSize - 1);
}

struct JoinCase {
    const char* line;
    const char* joined;
};

TEST(JoinTokens, JoinsTheTokensBetweenTabsCommasAndLineEndsWithSingleSpaces) {
    const JoinCase cases[] = {
        {"TWR, 118.5\r\n", "TWR  118.5"},  // the space after the comma belongs to the token
        {"TWR,118.5\r\n", "TWR 118.5"},
        {"MODULE\tTarnhold", "MODULE Tarnhold"},
        {"\t,\r\n,,", ""},
        {"", ""},
        {",,Brighton Beach,\t,Habana,", "Brighton Beach Habana"},
    };
    for (const JoinCase& c : cases) {
        std::string line = c.line;
        char out[64];
        JoinTokens(line.data(), out);
        EXPECT_STREQ(out, c.joined) << c.line;
    }
}

TEST(JoinTokens, CutsTheResultToTheGivenSize) {
    std::string line = "TWR\t118.5\tHabana";
    char out[8];
    std::memset(out, '#', sizeof out);
    // The size counts the terminator: "TWR 118.5 Habana" is cut to 4 characters, the last being
    // the joining space.
    JoinTokens(line.data(), out, 5);
    EXPECT_STREQ(out, "TWR ");
    EXPECT_EQ(out[5], '#');
}

}  // namespace
