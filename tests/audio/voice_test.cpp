// Voices chosen from names: the same name always gets the same voice, the stations of one place
// never share a variant, and pilots never sound like a station.
#include "sim/audio/Voice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using zsim::audio::Voice;
using zsim::audio::VoiceFor;

// Checks VoiceFor on names alone, without making sound. Same compares variant, pitch, range and
// rate exactly, with no tolerance, so a repeated name must give identical numbers. The other tests
// build station names from a place and a suffix, and compare the variants and pitches that come
// back.
bool Same(const Voice& a, const Voice& b) {
    return a.variant == b.variant && a.pitch == b.pitch && a.range == b.range && a.rate == b.rate;
}

TEST(VoiceTest, ANameAlwaysGetsTheSameVoice) {
    for (const char* name : {"Alpha_TWR", "Earth_PLN", "GL-01"})
        EXPECT_TRUE(Same(VoiceFor(name), VoiceFor(std::string(name))));
}

TEST(VoiceTest, TheStationsOfOnePlaceSpeakInDifferentVariantsAndPitchBands) {
    for (const char* place : {"Alpha", "Bravo", "Earth", "Cape_Hope", "X"}) {
        const Voice control = VoiceFor(std::string(place) + "_PLN");
        const Voice tower = VoiceFor(std::string(place) + "_TWR");
        const Voice ground = VoiceFor(std::string(place) + "_GND");
        EXPECT_NE(control.variant, tower.variant) << place;
        EXPECT_NE(tower.variant, ground.variant) << place;
        EXPECT_NE(control.variant, ground.variant) << place;
        // Two comparisons settle the order of all three pitches, whereas different variants need
        // each pair checked.
        EXPECT_LT(control.pitch, tower.pitch) << place;
        EXPECT_LT(tower.pitch, ground.pitch) << place;
    }
}

TEST(VoiceTest, PilotsUseVariantsNoStationUses) {
    std::set<std::string> stations;
    std::set<std::string> pilots;
    // The 200 numbers give 600 station names and 200 pilot names; the sets keep each variant once.
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        for (const char* suffix : {"_PLN", "_TWR", "_GND"})
            stations.insert(VoiceFor("Base" + n + suffix).variant);
        pilots.insert(VoiceFor("GL-" + n).variant);
    }
    for (const std::string& v : pilots)
        EXPECT_EQ(stations.count(v), 0u) << v;
    // Fails if all pilots share one variant, which the loop above would accept.
    EXPECT_GT(pilots.size(), 1u);
}

}  // namespace
