// The module object base classes of host/ModuleAPI.h and their registration.

#include "platform/ModuleLoader.h"
#include "sim/host/ModuleObjects.h"

namespace {

// A single slot: a second registration before the first is taken replaces it. The pointer is only
// held here, not deleted.
oapi::Module* registered = nullptr;

// Kept between SetRenderViewport and the simulation start, which passes it to the plug-in. Until
// it is set, the size is 0 by 0 and not fullscreen.
struct Viewport {
    DWORD width = 0;
    DWORD height = 0;
    bool fullscreen = false;
} viewport;

// An export of the plug-in behind a module instance handle (the plug-in host hands out the
// loader's handle as the instance handle).
template <typename Fn>
Fn Export(HINSTANCE module, const char* name) {
    // The cast cannot check the signature, so Fn must match the export's real parameters. Callers
    // test the result, which makes each export optional.
    return reinterpret_cast<Fn>(
        Platform::FindExport(reinterpret_cast<Platform::ModuleHandle>(module), name));
}

}  // namespace

void oapiRegisterModule(oapi::Module* module) {
    registered = module;
}

namespace zsim {

// Empties the slot, so a registration is handed out once and a later call gives null until another
// module registers.
oapi::Module* TakeRegisteredModule() {
    oapi::Module* module = registered;
    registered = nullptr;
    return module;
}

void SetRenderViewport(DWORD width, DWORD height, bool fullscreen) {
    viewport = {width, height, fullscreen};
}

}  // namespace zsim

namespace oapi {

ModuleNV::ModuleNV(HINSTANCE hDLL) : version(0), hModule(hDLL) {}

Module::Module(HINSTANCE hDLL) : ModuleNV(hDLL) {
    // Runs after the ModuleNV constructor and so replaces the 0 set there.
    version = 1;
}

Module::~Module() = default;

void Module::clbkSimulationStart(RenderMode) {
    if (auto open = Export<void (*)(HWND, DWORD, DWORD, BOOL)>(hModule, "opcOpenRenderViewport")) {
        // The window handle is null, so a plug-in cannot rely on having a render window.
        // SetRenderViewport has to come first for the size to be meaningful.
        open(nullptr, viewport.width, viewport.height, viewport.fullscreen ? 1 : 0);
    }
}

void Module::clbkSimulationEnd() {
    if (auto close = Export<void (*)()>(hModule, "opcCloseRenderViewport")) {
        close();
    }
}

// Like the other callbacks here, forwards its arguments unchanged to the plug-in's plain export,
// and does nothing if there is none.
void Module::clbkPreStep(double simt, double simdt, double mjd) {
    if (auto step = Export<void (*)(double, double, double)>(hModule, "opcPreStep")) {
        step(simt, simdt, mjd);
    }
}

void Module::clbkPostStep(double simt, double simdt, double mjd) {
    if (auto step = Export<void (*)(double, double, double)>(hModule, "opcPostStep")) {
        step(simt, simdt, mjd);
    }
}

void Module::clbkFocusChanged(OBJHANDLE new_focus, OBJHANDLE old_focus) {
    if (auto changed = Export<void (*)(OBJHANDLE, OBJHANDLE)>(hModule, "opcFocusChanged")) {
        changed(new_focus, old_focus);
    }
}

void Module::clbkTimeAccChanged(double new_warp, double old_warp) {
    if (auto changed = Export<void (*)(double, double)>(hModule, "opcTimeAccChanged")) {
        changed(new_warp, old_warp);
    }
}

void Module::clbkDeleteVessel(OBJHANDLE hVessel) {
    if (auto deleting = Export<void (*)(OBJHANDLE)>(hModule, "opcDeleteVessel")) {
        deleting(hVessel);
    }
}

void Module::clbkPause(bool pause) {
    // This export takes a C++ bool, unlike the BOOL passed to opcOpenRenderViewport.
    if (auto paused = Export<void (*)(bool)>(hModule, "opcPause")) {
        paused(pause);
    }
}

}  // namespace oapi
