// The display module's optional diagnostic channel. A host (the stand-in simulator's transcript,
// the test driver inside the real simulator) installs a sink through the module's undecorated
// export `zentrelSetDiagnostics`; the mediator then reports every transmission it distributes,
// and every MFD controller its state changes and each tuning of its COM radios (which live inside
// the module, out of the host's sight). A sink may also take what a host cannot read back from
// the simulator: every annotation text the module sets, and each display-mode object's making,
// drawing and end (the texts and lines of each picture, where the pages put them). Without a sink
// nothing is built and nothing is reported, so normal runs pay one pointer test; a picture is
// built only for a sink that takes pictures. The host and the module are built from one tree:
// callbacks are only ever added at the end. Every pointer in a report (names, texts, a picture's
// arrays) is the module's and valid only during the call: a sink copies what it keeps.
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

struct ZentrelAnnotationText {
    double simt;
    const char* vessel;
    const char* text;  // the whole annotation; null when it is cleared
};

// A display-mode object of the module, made for a vessel's display while the host opens it.
struct ZentrelDisplayOpened {
    const void* display;  // the object, which names the display in the reports that follow
    const char* vessel;
    int width, height;  // pixels
};

struct ZentrelDrawnText {
    int x, y;  // pixels, the text's top left
    unsigned char r, g, b;
    const char* text;
};

struct ZentrelDrawnLine {
    int x0, y0, x1, y1;
    unsigned char r, g, b;
};

// One picture of a display, as the module drew it (the host's own title left out).
struct ZentrelDisplayFrame {
    double simt;
    const void* display;
    int width, height;          // pixels
    int charWidth, charHeight;  // the font cell the pages lay their rows and columns out in
    int textCount;
    const ZentrelDrawnText* texts;
    int lineCount;
    const ZentrelDrawnLine* lines;
};

// Any callback may be null.
struct ZentrelDiagnostics {
    void* context;
    void (*transmission)(void* context, const ZentrelTransmission* event);
    void (*stateChanged)(void* context, const ZentrelStateChange* event);
    void (*radioTuned)(void* context, const ZentrelRadioTuned* event);
    void (*annotation)(void* context, const ZentrelAnnotationText* event);
    void (*displayOpened)(void* context, const ZentrelDisplayOpened* event);
    void (*displayClosed)(void* context, const void* display);
    void (*displayDrawn)(void* context, const ZentrelDisplayFrame* event);
};

// Signature of the export; a null sink removes the current one.
using ZentrelSetDiagnosticsFn = void (*)(const ZentrelDiagnostics* sink);
}

namespace Corvex::Diagnostics {

// The sink installed in this module, or null. The sink is copied on installation.
const ZentrelDiagnostics* Sink();
void Install(const ZentrelDiagnostics* sink);

}  // namespace Corvex::Diagnostics
