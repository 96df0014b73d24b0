// The plug-in callbacks of the single-module build. The main controller runs from the host's
// pre-step callback (this build exports no post-step callback) and stands still while the
// simulation is paused. A session starts as in the two-module build (mfd_module/ZentrelModule.cpp).
// The module's main file for the SDK: links the SDK's plug-in library in (host/OrbiterAPI.h).
#define ORBITER_MODULE

#include <cstdint>

#include "OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "platform/HostSession.h"
#include "single_module/MainController.h"

namespace {

void StartSession() {
    if (MFDController::SessionRunning()) {
        return;
    }
    MainController::GetInstance()->Start();
    MFDController::SessionOpened();
}

}  // namespace

DLLCLBK void InitModule(Platform::HostModuleHandle hModule) {
    MainController::GetInstance();

    RegisterDisplayModes();
    Platform::RegisterSessionStart(hModule, &StartSession);
}

DLLCLBK void ExitModule(Platform::HostModuleHandle /*hModule*/) {
    UnregisterDisplayModes();
    MainController::DestroyInstance();
    Platform::ReleaseSessionStart();
}

DLLCLBK void opcOpenRenderViewport(void* /*hRenderWnd*/, std::uint32_t /*width*/,
                                   std::uint32_t /*height*/, int /*fullscreen*/) {
    StartSession();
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
