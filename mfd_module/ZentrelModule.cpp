// The display module's plug-in callbacks. The host calls them on its own thread: InitModule once
// after loading the module, the render-window callbacks around each simulation session, the step
// callbacks once per simulation step, and ExitModule last.
#include "host/OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/main_controller/CMFDControllerList.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ModeProcedures.h"

using Corvex::MainController::CMainController;

DLLCLBK void InitModule(HINSTANCE /*hModule*/) {
    // The main controller exists before any other callback can run.
    CMainController::GetInstance();

    RegisterDisplayModes();
}

DLLCLBK void ExitModule(HINSTANCE /*hModule*/) {
    UnregisterDisplayModes();
    // Everything of the last run goes with it, the controller modules released last.
    CMainController::DestroyInstance();
}

DLLCLBK void opcOpenRenderViewport(HWND /*hRenderWnd*/, DWORD /*width*/, DWORD /*height*/,
                                   bool /*fullscreen*/) {
    CMainController::GetInstance()->Start();
    MFDController::SessionOpened();
}

DLLCLBK void opcCloseRenderViewport() {
    CMainController::GetInstance()->Stop();
    // The simulator frees the session's objects (vessels, annotations) right after this.
    MFDController::SessionClosed();
}

// The vessel is deleted right after this returns: nothing may refer to it afterwards.
DLLCLBK void opcDeleteVessel(OBJHANDLE hVessel) {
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
