// Channels and frequencies, and how a radio's tuning wraps.
#include "library/comms/Channels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/comms/CCommsRadio.h"

namespace {

using Corvex::CommsDevices::CCommsRadio;
using Corvex::CommsDevices::ChannelToFrequency;
using Corvex::CommsDevices::FrequencyToChannel;

struct FrequencyCase {
    double mhz;
    int channel;
};

// Channels are 0.05 MHz apart, counted from 108. 118.049 first rounds to 118.05 and gives 201,
// while 118.04 lies 200.8 steps up and is cut to 200. Below the band, 107.96 is -0.8 steps and
// becomes 0, not -1. The float rows need the rounding, since 118.35f is slightly less than 118.35.
TEST(Channels, FrequencyToChannelRoundsToHundredthsThenTruncatesTowardZero) {
    const FrequencyCase cases[] = {
        {118.0, 200}, {108.0, 0},  {140.0, 640}, {118.05, 201}, {118.04, 200},  {118.049, 201},
        {107.9, -2},  {107.96, 0}, {150.0, 840}, {100.0, -160}, {118.35f, 207}, {121.15f, 263},
    };
    for (const FrequencyCase& c : cases) {
        EXPECT_EQ(FrequencyToChannel(c.mhz), c.channel) << c.mhz;
    }
}

// Converting such values to int directly would be undefined behaviour, so they must be caught
// before the conversion.
TEST(Channels, FrequenciesBeyondAnyChannelGiveMinusOne) {
    EXPECT_EQ(FrequencyToChannel(1e300), -1);
    EXPECT_EQ(FrequencyToChannel(-1e300), -1);
    EXPECT_EQ(FrequencyToChannel(std::numeric_limits<double>::quiet_NaN()), -1);
}

TEST(Channels, ChannelToFrequencyIsSteppedByFiftyKilohertz) {
    EXPECT_DOUBLE_EQ(ChannelToFrequency(0), 108.0);
    EXPECT_DOUBLE_EQ(ChannelToFrequency(200), 118.0);
    EXPECT_DOUBLE_EQ(ChannelToFrequency(640), 140.0);
    for (int channel = 0; channel <= 640; ++channel) {
        ASSERT_EQ(FrequencyToChannel(ChannelToFrequency(channel)), channel);
    }
}

struct TuneCase {
    int requested;
    int channel;
};

// The wrap is not a modulo: 641 and 660 land on 0, but 661 and 100000 on 640.
TEST(CommsRadio, SetChannelWrapsAtTheEndsOfTheBand) {
    const TuneCase cases[] = {
        {0, 0},     {200, 200}, {640, 640}, {641, 0},      {660, 0},
        {661, 640}, {-1, 640},  {-20, 640}, {100000, 640},
    };
    for (const TuneCase& c : cases) {
        CCommsRadio radio(nullptr);
        // Starting from 123 makes the row for channel 0 show a real change, since a new radio is
        // already on 0.
        radio.SetChannel(123);
        EXPECT_TRUE(radio.SetChannel(c.requested));
        EXPECT_EQ(radio.GetChannel(), c.channel) << c.requested;
    }
}

TEST(CommsRadio, ConstructorsTuneFromTheirArgumentsAndAFixedRadioRefusesTuning) {
    CCommsRadio mfdRadio(nullptr);
    EXPECT_EQ(mfdRadio.GetChannel(), 0);
    EXPECT_TRUE(mfdRadio.IsTunable());

    // 118.5 MHz is 10.5 above 108, which is 210 steps. A refused SetChannel returns false and
    // leaves the channel alone.
    CCommsRadio fixed(nullptr, 118.5f, false);
    EXPECT_EQ(fixed.GetChannel(), 210);
    EXPECT_NEAR(fixed.GetFrequency(), 118.5, 1e-9);
    EXPECT_FALSE(fixed.SetChannel(200));
    EXPECT_EQ(fixed.GetChannel(), 210);

    CCommsRadio outOfBand(nullptr, 150.0f, true);  // not limited to the band
    EXPECT_EQ(outOfBand.GetChannel(), 840);
}

}  // namespace
