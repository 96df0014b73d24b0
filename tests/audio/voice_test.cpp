// Voices chosen from names: the same name always gets the same voice, the stations of one place
// never sound alike, and pilots never sound like a station.
#include "sim/audio/Voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using zsim::audio::SynthVoice;
using zsim::audio::Voice;
using zsim::audio::VoiceFor;

bool Same(const Voice& a, const Voice& b) {
    return a.synth == b.synth && a.pitch == b.pitch && a.stretch == b.stretch;
}

// A different voice of the engine, or a mean pitch at least 15 % apart.
bool SoundApart(const Voice& a, const Voice& b) {
    return a.synth != b.synth || std::max(a.pitch, b.pitch) >= 1.15 * std::min(a.pitch, b.pitch);
}

const char* const kPlaces[] = {"Alpha", "Bravo", "Earth", "Moon", "Cape_Hope", "X", "Tycho"};

TEST(VoiceTest, ANameAlwaysGetsTheSameVoice) {
    for (const char* name : {"Alpha_TWR", "Earth_PLN", "GL-01"})
        EXPECT_TRUE(Same(VoiceFor(name), VoiceFor(std::string(name))));
}

TEST(VoiceTest, StationsOfDifferentKindsNeverSoundAlike) {
    // A place's control, tower and ground, and a tower under any planet's control.
    for (const char* a : kPlaces) {
        for (const char* b : kPlaces) {
            const std::string p(a);
            const std::string q(b);
            EXPECT_TRUE(SoundApart(VoiceFor(p + "_PLN"), VoiceFor(q + "_TWR"))) << a << " " << b;
            EXPECT_TRUE(SoundApart(VoiceFor(p + "_TWR"), VoiceFor(q + "_GND"))) << a << " " << b;
            EXPECT_TRUE(SoundApart(VoiceFor(p + "_PLN"), VoiceFor(q + "_GND"))) << a << " " << b;
        }
    }
}

TEST(VoiceTest, PilotsSoundApartFromEveryStationAndVaryAmongThemselves) {
    std::set<SynthVoice> voices;
    for (int i = 0; i < 200; ++i) {
        const Voice pilot = VoiceFor("GL-" + std::to_string(i));
        voices.insert(pilot.synth);
        for (const char* place : kPlaces)
            for (const char* suffix : {"_PLN", "_TWR", "_GND"})
                EXPECT_TRUE(SoundApart(pilot, VoiceFor(std::string(place) + suffix)))
                    << "GL-" << i << " and " << place << suffix;
        // Never faster than the engine's own pace.
        EXPECT_GE(pilot.stretch, 1.0);
    }
    EXPECT_EQ(voices.size(), 2u);
}

}  // namespace
