// The display module's optional diagnostic channel. A host (the stand-in simulator's transcript)
// installs a sink through the module's undecorated export `zentrelSetDiagnostics`; the mediator
// then reports every transmission it distributes, and every MFD controller its state changes and
// each tuning of its COM radios (which live inside the module, out of the host's sight).
// Without a sink nothing is built and nothing is reported, so normal runs pay one pointer test.
#pragma once

extern "C" {

struct ZentrelTransmission {
    double simt;
    int channel;
    const char* from;  // sender's name, null when the payload has no sender
    const char* to;    // recipient's name, null when unset
    const char* kind;  // "message", "list" or "request"
    const char* text;  // the expanded text, possibly empty
    int delivered;     // 1 when the addressee's radio was on the channel
    int codeCount;     // for lists: the codes of the listed commands
    const char* const* codes;
};

struct ZentrelStateChange {
    double simt;
    const char* vessel;
    const char* state;  // the state's name as the main page shows it
};

struct ZentrelRadioTuned {
    double simt;
    const char* vessel;
    int radio;    // 1 for COM1, 2 for COM2
    int channel;  // the radio's channel after the tuning
};

// Any callback may be null.
struct ZentrelDiagnostics {
    void* context;
    void (*transmission)(void* context, const ZentrelTransmission* event);
    void (*stateChanged)(void* context, const ZentrelStateChange* event);
    void (*radioTuned)(void* context, const ZentrelRadioTuned* event);
};

// Signature of the export; a null sink removes the current one.
using ZentrelSetDiagnosticsFn = void (*)(const ZentrelDiagnostics* sink);
}

namespace Corvex::Diagnostics {

// The sink installed in this module, or null. The sink is copied on installation.
const ZentrelDiagnostics* Sink();
void Install(const ZentrelDiagnostics* sink);

}  // namespace Corvex::Diagnostics
