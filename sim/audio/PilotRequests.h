// What a pilot says into the radio, and which offered command it asks for. The main page of the
// Traffic Control display offers commands (their codes on the right-hand buttons), and the pilot
// asks for one in radio words ("Alpha Tower, Golf Lima zero one, request approach").
//
// Hearing and understanding are two steps. The recogniser listens for every request a pilot of
// this vessel may make of any station of the world, offered now or not, and for "say again";
// whatever else is said it takes for mere sounds (any sequence of the model's speech sounds
// competes with the words), which ask for nothing. Only then are the words
// held against the situation: a request is sent when it is offered now, names no other station
// than the one on COM1 and no other base than the one selected. So a request that is not offered
// is heard as itself and refused, never taken for the nearest offered one, and nothing is chosen
// on a guess: only a request heard whole names a command.
//
//   code   what the pilot says (after "<station>, <call sign>," or "<station>, this is <call
//          sign>," or "<call sign>,", or nothing; CNTC is the call with its station alone)
//   CNTC   (the call), "request contact"
//   SO     "signing off", "sign off", "request sign off"
//   ACLR   "request approach", "request approach clearance", "request approach to <base>"
//   DCLR   "request departure", "request departure clearance", "request departure to <base>",
//          "request clearance to <base>"
//   RDIR   "request direction", "request direction to <base>", "request heading to <base>"
//   RDIS   "request distance", "request distance to <base>"
//   SCOM   "set com frequency"; SNAV "set nav frequency"; SXND "set transponder frequency"
//
// A request names no base, or the selected one: the display sends it for the selected base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/audio/Recogniser.h"

namespace zsim::audio {

// The names a pilot's call may hold.
struct RadioNames {
    std::string vessel;                 // the pilot's own, "GL-01"
    std::vector<std::string> stations;  // the world's controllers, "Alpha_TWR", "Earth_PLN"
    std::vector<std::string> bases;     // the world's bases, "Alpha"
};

// The controllers' names of a world: each base's tower and ground, each body's planet control.
std::vector<std::string> StationsOf(const std::vector<std::string>& bases,
                                    const std::vector<std::string>& bodies);

// What the main page shows when the pilot speaks.
struct PilotSituation {
    RadioNames names;
    std::string station;               // the controller on COM1, "Alpha_TWR"; empty for none
    std::string base;                  // the selected base; empty for none
    std::vector<std::string> offered;  // the codes on the right-hand buttons, in order
};

// Every request for `code` in radio words, after the call (above); none for a code the pilot
// cannot ask for by voice. `bases`: the names a request may go to.
std::vector<std::string> RequestWords(const std::string& code,
                                      const std::vector<std::string>& bases);

// What a pilot of `names.vessel` may say: every request after every call, "say again", and the
// mere sounds of anything else, alone or after a call and "request".
WordGraph RequestGraph(const RadioNames& names);

// What words heard ask for in a situation.
struct Understood {
    std::string heard;      // the words recognised; empty when nothing was heard
    std::string code;       // the offered command they ask for; empty for none
    bool sayAgain = false;  // the pilot asked to hear the last transmission again
    std::string why;        // when no command is asked for: why not, in plain words
};

// `heard`: words as the recogniser writes them.
Understood Understand(const PilotSituation& situation, const std::string& heard);
// What was heard asks for: nothing when a stretch of it was no words of a request.
Understood Understand(const PilotSituation& situation, const Recogniser::Hearing& heard);

// The recogniser, loaded once, listening for what a pilot may say. One thread at a time.
class RequestListener {
public:
    // Null, with the reason in `error`, when the recogniser cannot be loaded.
    static std::unique_ptr<RequestListener> Open(std::string& error);
    ~RequestListener();
    RequestListener(const RequestListener&) = delete;
    RequestListener& operator=(const RequestListener&) = delete;

    // The words heard in mono 16-bit samples at `rate` Hz, said by the pilot of `names.vessel`;
    // empty when nothing was heard.
    Recogniser::Hearing Hear(const RadioNames& names, const std::vector<std::int16_t>& samples,
                             int rate);
    // What the pilot asks for in `situation` with these samples: Hear, then Understand.
    Understood Answer(const PilotSituation& situation, const std::vector<std::int16_t>& samples,
                      int rate);

    struct Impl;

private:
    explicit RequestListener(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A recording of a request as mono 16-bit samples (the channels of a stereo one mixed): false,
// with the reason in `error`, when it cannot be read, holds no sound or is longer than a minute.
// From a sound file libsndfile reads (WAV, FLAC, Ogg), or from such a file's bytes in memory.
bool ReadSound(const std::string& path, std::vector<std::int16_t>& samples, int& rate,
               std::string& error);
bool ReadSoundBytes(const std::string& bytes, std::vector<std::int16_t>& samples, int& rate,
                    std::string& error);

}  // namespace zsim::audio
