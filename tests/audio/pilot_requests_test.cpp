// The pilot talks: what a pilot says into the radio is matched to the offered command it asks
// for, or to none. First the words alone, then the words spoken by flite in several voices, clean
// and through the radio's sound, and heard by the recogniser.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/audio/PilotRequests.h"
#include "sim/audio/RadioSound.h"
#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"

namespace {

using namespace zsim::audio;

// The bundled world, and what the main page offers in the situations of a flight
// (docs/dialogue.md).
const RadioNames kWorld{
    "GL-01",
    StationsOf({"Alpha", "Bravo", "Charlie", "Delta", "Tycho"}, {"Earth", "Moon"}),
    {"Alpha", "Bravo", "Charlie", "Delta", "Tycho"}};
// These situations are built from kWorld, and objects in one file are initialised in the order
// they are defined, so kWorld has to stay above them. The codes in the last braces are what is
// offered at that moment; the same words can ask for something in one situation and for nothing in
// another.
const PilotSituation kBeforeContact{kWorld, "Alpha_TWR", "Alpha", {"CNTC"}};
const PilotSituation kInFlight{kWorld, "Alpha_TWR", "Alpha", {"ACLR", "SO"}};
const PilotSituation kLanded{kWorld, "Alpha_TWR", "Bravo", {"DCLR", "SO", "SNAV", "SCOM"}};
const PilotSituation kPlanet{kWorld, "Earth_PLN", "Bravo", {"RDIR", "RDIS", "SO"}};
const PilotSituation kSignedOff{kWorld, "Alpha_GND", "Alpha", {"SCOM", "CNTC"}};
const PilotSituation kTransponder{kWorld, "Alpha_TWR", "Alpha", {"SXND", "SO"}};

// Used by both tables: kWords holds bare lower-case words for matching alone, kSpoken holds
// punctuated sentences for the speech engine.
struct Said {
    // Points at one of the constants above, which live as long as the program, so a row owns
    // nothing.
    const PilotSituation* situation;
    const char* words;
    // Must be an empty string and not null: it is compared with a std::string, and its first
    // character is read when a miss is printed.
    const char* code;  // the command meant; "" for none
};

// Near misses stand against the accepted forms. In flight "request approach to alpha" gives ACLR,
// but the same with bravo, or addressed to bravo tower, gives nothing. A call sign alone is no
// contact either, though after "alpha tower this is" it is.
const Said kWords[] = {
    {&kInFlight, "alpha tower golf lima zero one request approach", "ACLR"},
    {&kInFlight, "alpha tower this is golf lima zero one request approach to alpha", "ACLR"},
    {&kInFlight, "request approach clearance", "ACLR"},
    {&kInFlight, "golf lima zero one signing off", "SO"},
    {&kBeforeContact, "alpha tower this is golf lima zero one", "CNTC"},
    {&kBeforeContact, "alpha tower golf lima zero one request contact", "CNTC"},
    {&kLanded, "request departure to bravo", "DCLR"},
    {&kLanded, "alpha tower golf lima zero one request clearance to bravo", "DCLR"},
    {&kLanded, "set nav frequency", "SNAV"},
    {&kPlanet, "earth control golf lima zero one request heading to bravo", "RDIR"},
    {&kPlanet, "request distance", "RDIS"},
    {&kSignedOff, "set com frequency", "SCOM"},
    // what is not offered, or not said whole, asks for nothing
    {&kInFlight, "alpha tower golf lima zero one request departure", ""},
    {&kInFlight, "request approach to bravo", ""},
    {&kInFlight, "bravo tower golf lima zero one request approach", ""},
    {&kInFlight, "golf lima zero one", ""},
    {&kInFlight, "approach", ""},
    {&kBeforeContact, "golf lima zero one", ""},
    {&kBeforeContact, "request approach", ""},
    {&kInFlight, "", ""},
};

// Matching is tested without any sound, so a failure here lies in Understand and not in the
// recogniser.
TEST(PilotRequestsTest, TheWordsOfAnOfferedRequestNameItAndNothingElseNamesOne) {
    for (const Said& s : kWords) {
        const Understood u = Understand(*s.situation, s.words);
        EXPECT_EQ(u.code, s.code) << "\"" << s.words << "\"";
        // Holds for the rows without a command too: words that match nothing are not taken as a
        // wish to hear the last message again.
        EXPECT_FALSE(u.sayAgain) << "\"" << s.words << "\"";
    }
}

// The flag and the code exclude each other here, with or without the station and call sign in
// front.
TEST(PilotRequestsTest, SayAgainAsksForNoCommand) {
    for (const char* words : {"say again", "alpha tower golf lima zero one say again"}) {
        const Understood u = Understand(kInFlight, words);
        EXPECT_TRUE(u.sayAgain) << words;
        EXPECT_EQ(u.code, "") << words;
    }
}

// The list contains every code the situations above offer. A code without request words could
// never be asked for by voice, which is accepted for AP alone.
TEST(PilotRequestsTest, EveryCommandADisplayOffersHasRequestsButTheAutopilot) {
    for (const char* code : {"CNTC", "SO", "ACLR", "DCLR", "RDIR", "RDIS", "SCOM", "SNAV", "SXND"})
        EXPECT_FALSE(RequestWords(code, kWorld.bases).empty()) << code;
    EXPECT_TRUE(RequestWords("AP", kWorld.bases).empty());
}

// ---- spoken ---------------------------------------------------------------------------------

// A pilot's phrase as a pilot writes it down, with what it asks for in its situation.
const Said kSpoken[] = {
    {&kBeforeContact, "Alpha Tower, this is Golf Lima zero one.", "CNTC"},
    {&kBeforeContact, "Alpha Tower, Golf Lima zero one.", "CNTC"},
    {&kInFlight, "Alpha Tower, Golf Lima zero one, request approach.", "ACLR"},
    {&kInFlight, "Request approach to Alpha.", "ACLR"},
    {&kInFlight, "Alpha Tower, Golf Lima zero one, signing off.", "SO"},
    {&kLanded, "Alpha Tower, Golf Lima zero one, request departure to Bravo.", "DCLR"},
    {&kLanded, "Request departure.", "DCLR"},
    {&kLanded, "Set nav frequency.", "SNAV"},
    {&kPlanet, "Earth Control, Golf Lima zero one, request direction to Bravo.", "RDIR"},
    {&kPlanet, "Request distance to Bravo.", "RDIS"},
    {&kSignedOff, "Set com frequency.", "SCOM"},
    {&kTransponder, "Set transponder frequency.", "SXND"},
    {&kTransponder, "Golf Lima zero one, signing off.", "SO"},
    {&kPlanet, "Earth Control, Golf Lima zero one, request distance.", "RDIS"},
    // never a command: a request not offered now, or none at all
    {&kInFlight, "Alpha Tower, Golf Lima zero one, request departure.", ""},
    {&kBeforeContact, "Request approach.", ""},
    {&kInFlight, "Say again.", ""},
    {&kInFlight, "Roger, wilco.", ""},
    {&kInFlight, "Alpha Tower, Golf Lima zero one, request taxi to the hangar.", ""},
    {&kInFlight, "Good morning, how are you today?", ""},
    {&kLanded, "Request fuel and a weather report.", ""},
    {&kInFlight, "Approach.", ""},
};

// Pilots of flite's four voices, two of them at a second pitch.
std::vector<Voice> PilotVoices() {
    // Six voices over the 22 sentences of kSpoken make 132 sounds in each run.
    return {{SynthVoice::Rms, 100.0, 1.0},  {SynthVoice::Rms, 118.0, 1.05},
            {SynthVoice::Slt, 170.0, 1.0},  {SynthVoice::Awb, 115.0, 1.0},
            {SynthVoice::Kal16, 95.0, 1.0}, {SynthVoice::Kal16, 125.0, 1.05}};
}

// Every sound adds to exactly one counter, so the sum of the three is the number tried.
struct Outcome {
    int right = 0;
    int none = 0;
    int wrong = 0;
};

// Speaks every sentence in every voice and passes it through the recogniser and then the matcher.
// Both tests share it, so the radio's sound is the only difference between them.
Outcome HearEveryPilot(bool throughTheRadio) {
    std::string error;
    const std::unique_ptr<RequestListener> listener = RequestListener::Open(error);
    EXPECT_TRUE(listener) << error;
    // EXPECT_TRUE does not leave the function, and ASSERT_TRUE cannot be used in one that returns
    // a value, so the null listener is caught here. The zero counts returned would meet the
    // limits, but the test has already failed.
    if (!listener)
        return {};
    Speech speech;
    Outcome o;
    // Counts the sounds sent through the radio so that each gets a noise seed of its own. The
    // loops run in a fixed order, so a sound has the same seed in every run.
    std::uint64_t n = 0;
    for (const Voice& voice : PilotVoices()) {
        for (const Said& s : kSpoken) {
            std::vector<std::int16_t> sound = speech.Say(s.words, voice);
            if (throughTheRadio)
                sound = OnTheAir(sound, kSpeechRate, NoiseSeed(7, n++));
            // The listener is given the names only, not what is offered. The offer comes in at
            // Understand, which lets a request that was heard well still end as no command.
            const Recogniser::Hearing h = listener->Hear(s.situation->names, sound, kSpeechRate);
            const Understood u = Understand(*s.situation, h);
            const bool right = u.code == s.code;
            // The bools add as 0 or 1. A row expecting ACLR that yields nothing counts as none,
            // one that yields SO as wrong. Where no command is expected an empty code is right, so
            // such a row can only be right or wrong.
            o.right += right;
            o.none += !right && u.code.empty();
            o.wrong += !right && !u.code.empty();
            if (!right)
                std::printf("  %s at %.0f Hz said \"%s\" (%s), heard \"%s\"%s (%s)\n",
                            SynthVoiceName(voice.synth), voice.pitch, s.words,
                            *s.code ? s.code : "none", u.heard.c_str(),
                            h.sounds ? " and sounds" : "",
                            u.code.empty() ? "none" : u.code.c_str());
        }
    }
    std::printf("%s: %d right, %d missed, %d wrong of %d\n",
                throughTheRadio ? "through the radio" : "clean", o.right, o.none, o.wrong,
                o.right + o.none + o.wrong);
    return o;
}

// The two limits differ in kind: acting on the wrong command is never accepted, missing one
// sometimes is. With 132 sounds, 0.95 * 132 = 125.4, so at least 126 must be right and up to 6 may
// be missed.
TEST(PilotRequestsTest, SpokenRequestsAreHeardAsTheirCommandAndNeverAsAnother) {
    const Outcome o = HearEveryPilot(false);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_GE(o.right, 0.95 * (o.right + o.none + o.wrong));
}

// Noise earns no allowance: the limits are the same as for the clean voices.
TEST(PilotRequestsTest, SpokenRequestsThroughTheRadioAreHeardAsTheirCommandAndNeverAsAnother) {
    const Outcome o = HearEveryPilot(true);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_GE(o.right, 0.95 * (o.right + o.none + o.wrong));
}

}  // namespace
