// The plug-in callbacks of the single-module build. The main controller runs from the host's
// pre-step callback (this build exports no post-step callback) and stands still while the
// simulation is paused.
#include "host/OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "single_module/MainController.h"

DLLCLBK void InitModule(HINSTANCE /*hModule*/) {
    MainController::GetInstance();

    RegisterDisplayModes();
}

DLLCLBK void ExitModule(HINSTANCE /*hModule*/) {
    UnregisterDisplayModes();
    MainController::DestroyInstance();
}

DLLCLBK void opcOpenRenderViewport(HWND /*hRenderWnd*/, DWORD /*width*/, DWORD /*height*/,
                                   bool /*fullscreen*/) {
    MainController::GetInstance()->Start();
    MFDController::SessionOpened();
}

DLLCLBK void opcCloseRenderViewport() {
    MainController::GetInstance()->Stop();
    // The simulator frees the session's objects (vessels, annotations) right after this.
    MFDController::SessionClosed();
}

// The vessel is deleted right after this returns: nothing may refer to it afterwards.
DLLCLBK void opcDeleteVessel(OBJHANDLE hVessel) {
    MainController::GetInstance()->DeleteVessel(hVessel);
}

DLLCLBK void opcFocusChanged(OBJHANDLE hGainsFocus, OBJHANDLE hLosesFocus) {
    MainController::GetInstance()->FocusChanged(hGainsFocus, hLosesFocus);
}

DLLCLBK void opcPreStep(double simt, double /*simdt*/, double /*mjd*/) {
    MainController::GetInstance()->Update(simt);
}

DLLCLBK void opcTimeAccChanged(double /*newWarp*/, double /*oldWarp*/) {}

DLLCLBK void opcPause(bool pause) {
    MainController::GetInstance()->SetPaused(pause);
}

// The stand-in host's transcript installs its sink here; null removes it.
DLLCLBK void zentrelSetDiagnostics(const ZentrelDiagnostics* sink) {
    Corvex::Diagnostics::Install(sink);
}
