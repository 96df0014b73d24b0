// The display module's plug-in callbacks. The host calls them on its own thread: InitModule once
// after loading the module, the render-window callbacks around each simulation session, the step
// callbacks once per simulation step, and ExitModule last.
#include "host/OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/mfd/ModeProcedures.h"

using Corvex::MainController::CMainController;

namespace {

// Identifiers the host gave the two display modes; ExitModule hands them back.
int trafficControlMode = -1;
int commsRadioMode = -1;

}  // namespace

DLLCLBK void InitModule(HINSTANCE /*hModule*/) {
    // The main controller exists before any other callback can run.
    CMainController::GetInstance();

    MFDMODESPEC trafficControl{"Traffic Control", 0x22, TrafficControlModeProc};
    trafficControlMode = oapiRegisterMFDMode(trafficControl);
    MFDMODESPEC commsRadio{"Comms Radio", 0x13, CommsRadioModeProc};
    commsRadioMode = oapiRegisterMFDMode(commsRadio);
}

DLLCLBK void ExitModule(HINSTANCE /*hModule*/) {
    oapiUnregisterMFDMode(trafficControlMode);
    oapiUnregisterMFDMode(commsRadioMode);
    trafficControlMode = -1;
    commsRadioMode = -1;
    // Everything of the last run goes with it, the controller modules released last.
    CMainController::DestroyInstance();
}

DLLCLBK void opcOpenRenderViewport(HWND /*hRenderWnd*/, DWORD /*width*/, DWORD /*height*/,
                                   bool /*fullscreen*/) {
    CMainController::GetInstance()->Start();
}

DLLCLBK void opcCloseRenderViewport() {
    CMainController::GetInstance()->Stop();
}

DLLCLBK void opcFocusChanged(OBJHANDLE hGainsFocus, OBJHANDLE hLosesFocus) {
    CMainController::GetInstance()->FocusChanged(hGainsFocus, hLosesFocus);
}

DLLCLBK void opcTimeAccChanged(double /*newWarp*/, double /*oldWarp*/) {}

DLLCLBK void opcPreStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {}

DLLCLBK void opcPostStep(double simt, double /*simdt*/, double /*mjd*/) {
    CMainController::GetInstance()->Update(simt);
}

DLLCLBK void opcPause(bool pause) {
    CMainController::GetInstance()->SetPaused(pause);
}

// The stand-in host's transcript installs its sink here; null removes it.
DLLCLBK void zentrelSetDiagnostics(const ZentrelDiagnostics* sink) {
    Corvex::Diagnostics::Install(sink);
}
