// Loading plug-in modules and calling their callbacks, as the simulator does with the modules in
// its Modules/Plugin folder.
//
// A module is loaded by path through the platform layer; its callbacks are found by their
// undecorated names and each is optional: InitModule, ExitModule, opcOpenRenderViewport,
// opcCloseRenderViewport, opcFocusChanged, opcTimeAccChanged, opcPreStep, opcPostStep, opcPause,
// opcDeleteVessel.
// InitModule runs right after loading; ExitModule right before release. Callbacks reach the
// modules in load order. A module that registers a module object in InitModule
// (oapiRegisterModule, sim/ModuleObjects.h) gets them as that object's callbacks instead, as the
// simulator does; the object's defaults call the exports. The optional export zentrelSetDiagnostics
// (library/util/Diagnostics.h) lets the host install a sink for the display module's radio traffic.
//
// Display mode objects are module code: every display showing a module's mode must be closed
// before that module is released (Simulation::Shutdown does it in that order).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "platform/ModuleLoader.h"
#include "sim/host/Signal.h"

namespace zsim {

class World;

struct PluginCallbacks {
    void (*initModule)(HINSTANCE) = nullptr;
    void (*exitModule)(HINSTANCE) = nullptr;
    void (*openRenderViewport)(HWND, DWORD, DWORD, BOOL) = nullptr;
    void (*closeRenderViewport)() = nullptr;
    void (*focusChanged)(OBJHANDLE, OBJHANDLE) = nullptr;
    void (*timeAccChanged)(double, double) = nullptr;
    void (*preStep)(double, double, double) = nullptr;
    void (*postStep)(double, double, double) = nullptr;
    void (*pause)(bool) = nullptr;
    void (*deleteVessel)(OBJHANDLE) = nullptr;
    ZentrelSetDiagnosticsFn setDiagnostics = nullptr;
};

class Plugin {
public:
    Plugin(std::string path, Platform::ModuleHandle module, const PluginCallbacks& callbacks);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& Path() const { return path_; }
    // File name without directory and extension ("Zentrel").
    std::string Name() const;
    Platform::ModuleHandle Module() const { return module_; }
    HINSTANCE Instance() const { return reinterpret_cast<HINSTANCE>(module_); }
    const PluginCallbacks& Callbacks() const { return callbacks_; }
    // The module object the module registered in InitModule, or null; the module owns it and
    // destroys it in ExitModule.
    oapi::Module* ModuleObject() const { return moduleObject_; }
    void SetModuleObject(oapi::Module* object) { moduleObject_ = object; }
    // Any other export of the module, or null.
    void* FindExport(const char* name) const;

    bool HasDiagnostics() const { return callbacks_.setDiagnostics != nullptr; }
    // Installs (or, with null, removes) the module's diagnostic sink; false without the export.
    bool SetDiagnostics(const ZentrelDiagnostics* sink);

    // Emitted right before ExitModule, so holders of a sink can let go of the module.
    Signal<const Plugin&> unloading;

private:
    std::string path_;
    Platform::ModuleHandle module_;
    PluginCallbacks callbacks_;
    oapi::Module* moduleObject_ = nullptr;
};

class PluginHost {
public:
    explicit PluginHost(World& world);
    ~PluginHost();  // releases every module still loaded (see UnloadAll)
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads and initialises a module; null on failure with the reason (path and the loader's
    // text) in LastError(). Modes the module registers in InitModule are recorded as its own.
    Plugin* Load(const std::string& path);
    const std::string& LastError() const { return lastError_; }
    // The world the modules' calls go to from now on (a new session; see
    // Simulation::ReplaceWorld). The modes they registered must have moved there first.
    void SetWorld(World& world);
    // ExitModule, drop the modes it left registered, release. False for an unknown plug-in.
    bool Unload(Plugin* plugin);
    // Unloads every module, last loaded first.
    void UnloadAll();
    const std::vector<std::unique_ptr<Plugin>>& Plugins() const { return plugins_; }
    Plugin* Find(const std::string& name) const;
    // The plug-in whose callback is running, or null.
    const Plugin* CallingPlugin() const { return calling_; }

    void OpenRenderViewport(DWORD width, DWORD height, bool fullscreen = false);
    void CloseRenderViewport();
    bool ViewportOpen() const { return viewportOpen_; }
    void FocusChanged(OBJHANDLE gainsFocus, OBJHANDLE losesFocus);
    // A vessel is about to be deleted; it still exists while the modules hear of it.
    void DeleteVessel(OBJHANDLE vessel);
    void TimeAccChanged(double newWarp, double oldWarp);
    void PreStep(double simt, double simdt, double mjd);
    void PostStep(double simt, double simdt, double mjd);
    void Pause(bool pause);

private:
    World* world_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
    std::string lastError_;
    const Plugin* calling_ = nullptr;
    bool viewportOpen_ = false;
    DWORD viewportWidth_ = 0;
    DWORD viewportHeight_ = 0;

    class CallScope;

    // Calls every module in load order (by index: a callback may load another module), through
    // its module object when it has one (`viaObject`), else through its exports (`viaExport`).
    template <typename ViaObject, typename ViaExport>
    void Notify(ViaObject viaObject, ViaExport viaExport);
};

}  // namespace zsim
