// The display module's plug-in callbacks. The host calls them on its own thread: InitModule once
// after loading the module, the session's start and end around each simulation session, the step
// callbacks once per simulation step, and ExitModule last.
//
// A session starts where the host announces it: its module object's simulation start, which this
// module registers in InitModule (platform/HostSession.h), or opcOpenRenderViewport, from a host
// that calls it. The simulator's Linux build never calls opcOpenRenderViewport.
// The module's main file for the SDK: links the SDK's plug-in library in (host/OrbiterAPI.h).
#define ORBITER_MODULE

#include <cstdint>

#include "OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "library/util/PositionSnapshot.h"
#include "mfd_module/main_controller/CMFDControllerList.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "platform/HostSession.h"

using Corvex::MainController::CMainController;

namespace {

// Once per session, however many ways the host announces it.
void StartSession() {
    if (MFDController::SessionRunning()) {
        return;
    }
    CMainController::GetInstance()->Start();
    MFDController::SessionOpened();
}

}  // namespace

DLLCLBK void InitModule(Platform::HostModuleHandle hModule) {
    // The main controller exists before any other callback can run.
    CMainController::GetInstance();

    RegisterDisplayModes();
    Platform::RegisterSessionStart(hModule, &StartSession);
}

DLLCLBK void ExitModule(Platform::HostModuleHandle /*hModule*/) {
    UnregisterDisplayModes();
    // Everything of the last run goes with it, the controller modules released last.
    CMainController::DestroyInstance();
    Platform::ReleaseSessionStart();
}

// (HWND, DWORD, DWORD, BOOL) in the official SDK, which the Linux build's SDK does not have.
DLLCLBK void opcOpenRenderViewport(void* /*hRenderWnd*/, std::uint32_t /*width*/,
                                   std::uint32_t /*height*/, int /*fullscreen*/) {
    StartSession();
}

DLLCLBK void opcCloseRenderViewport() {
    CMainController::GetInstance()->Stop();
    // The simulator frees the session's objects (vessels, annotations) right after this.
    MFDController::SessionClosed();
}

// The vessel is deleted right after this returns: nothing may refer to it afterwards.
DLLCLBK void opcDeleteVessel(OBJHANDLE hVessel) {
    // The vessel's handle and interface may come back for a new vessel.
    Corvex::Util::CPositionSnapshot::Instance().Forget();
    CMainController* main = CMainController::GetInstance();
    for (Corvex::Interfaces::IComponent* child : main->GetMFDControllers()->GetChildren()) {
        if (auto* controller = dynamic_cast<MFDController*>(child)) {
            controller->ForgetVessel(hVessel);
        }
    }
    main->DeleteVessel(hVessel);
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
