// The test driver of the load test in the simulator's Linux build (tests/orbiter/load_test.sh),
// built against the simulator's SDK like its own plug-ins (cmake/OrbiterSdk.cmake) and activated
// beside the display module. It plays a pilot's first minute and writes what happens to a log,
// one line per event ("<simulation time> <event> <details>"), which the test reads:
//
//   zentrel                      the display module is loaded; its diagnostic sink is installed
//   state <vessel> <state>       the radio stack of a vessel changed state (from the module)
//   radio <from> > <to>: <text>  a transmission the module's ether carried
//   cockpit <vessel>             the camera went into the focus vessel's cockpit
//   open                         "Traffic Control" is opened on the left display
//   label <code>                 the first command button shows the controller's first offer
//   press <code>                 ... and was pressed
//   quit                         the reply came: Ctrl-Q ends the session
//   timeout                      the reply never came (Ctrl-Q all the same)
//
// The log goes to $ZENTREL_LOAD_TEST_LOG, or zentrel-load-test.log in the working folder.
#define ORBITER_MODULE

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/util/Diagnostics.h"

namespace {

// Simulation seconds: when the cockpit and the display come, and when the test gives up.
constexpr double kCockpitAt = 1.0;
constexpr double kOpenAt = 2.0;
constexpr double kGiveUpAt = 240.0;
// The first command button of the right column.
constexpr int kFirstCommandButton = 6;

std::FILE* logFile = nullptr;
double simTime = 0.0;
enum class Step { kFindModule, kCockpit, kOpen, kWaitForOffer, kWaitForReply, kDone };
Step step = Step::kFindModule;
std::string vesselName;
std::string pressedCode;

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
    if (logFile == nullptr) {
        return;
    }
    std::fprintf(logFile, "%.2f ", simTime);
    va_list args;
    va_start(args, format);
    std::vfprintf(logFile, format, args);
    va_end(args);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

void Quit() {
    int control = OAPI_KEY_LCONTROL;
    oapiSimulateBufferedKey(OAPI_KEY_Q, &control, 1);
    step = Step::kDone;
}

void OnTransmission(void*, const ZentrelTransmission* event) {
    const char* from = event->from != nullptr ? event->from : "-";
    const char* to = event->to != nullptr ? event->to : "-";
    Log("radio %s > %s: %s", from, to, event->text != nullptr ? event->text : "");
    // The controller's answer to the call: its text ends in the caller's name.
    if (step == Step::kWaitForReply && vesselName == to && std::strstr(event->text, "Roger")) {
        Log("quit");
        Quit();
    }
}

void OnStateChanged(void*, const ZentrelStateChange* event) {
    Log("state %s %s", event->vessel != nullptr ? event->vessel : "-",
        event->state != nullptr ? event->state : "-");
}

// The tunings, the annotation and the displays are not among the steps the test reads.
const ZentrelDiagnostics kSink{nullptr, &OnTransmission, &OnStateChanged, nullptr,
                               nullptr, nullptr,         nullptr,         nullptr};

// The display module is a plug-in of this process already: only its diagnostic export is looked
// up, never loaded anew.
bool InstallSink() {
    void* zentrel = dlopen("./Modules/Plugin/libZentrel.so", RTLD_NOW | RTLD_NOLOAD);
    if (zentrel == nullptr) {
        return false;
    }
    auto install =
        reinterpret_cast<ZentrelSetDiagnosticsFn>(dlsym(zentrel, "zentrelSetDiagnostics"));
    if (install != nullptr) {
        install(&kSink);
    }
    dlclose(zentrel);
    return install != nullptr;
}

void Advance() {
    switch (step) {
        case Step::kFindModule:
            if (!InstallSink()) {
                Log("no-zentrel");
                Quit();
                return;
            }
            Log("zentrel");
            step = Step::kCockpit;
            return;
        case Step::kCockpit:
            if (simTime >= kCockpitAt) {
                OBJHANDLE focus = oapiGetFocusObject();
                VESSEL* vessel = focus != nullptr ? oapiGetVesselInterface(focus) : nullptr;
                vesselName = vessel != nullptr ? vessel->GetName() : "";
                oapiCameraAttach(focus, 0);
                Log("cockpit %s", vesselName.c_str());
                step = Step::kOpen;
            }
            return;
        case Step::kOpen:
            if (simTime >= kOpenAt) {
                static char name[] = "Traffic Control";
                const int mode = oapiGetMFDModeSpecEx(name);
                if (mode == MFD_NONE) {
                    Log("no-mode");
                    Quit();
                    return;
                }
                Log("open");
                oapiOpenMFD(mode, MFD_LEFT);
                step = Step::kWaitForOffer;
            }
            return;
        case Step::kWaitForOffer:
            if (const char* label = oapiMFDButtonLabel(MFD_LEFT, kFirstCommandButton)) {
                if (label[0] != '\0') {
                    pressedCode = label;
                    Log("label %s", label);
                    oapiProcessMFDButton(MFD_LEFT, kFirstCommandButton, PANEL_MOUSE_LBDOWN);
                    Log("press %s", label);
                    step = Step::kWaitForReply;
                }
            }
            return;
        case Step::kWaitForReply:
        case Step::kDone:
            return;
    }
}

}  // namespace

DLLCLBK void InitModule(void*) {
    const char* path = std::getenv("ZENTREL_LOAD_TEST_LOG");
    logFile = std::fopen(path != nullptr && path[0] != '\0' ? path : "zentrel-load-test.log", "w");
    Log("init");
}

DLLCLBK void ExitModule(void*) {
    Log("exit");
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

DLLCLBK void opcPostStep(double simt, double, double) {
    simTime = simt;
    if (step != Step::kDone && simt >= kGiveUpAt) {
        Log("timeout");
        Quit();
        return;
    }
    Advance();
}

DLLCLBK void opcCloseRenderViewport() {
    Log("end");
}
