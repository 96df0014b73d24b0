/*
 * Loads plug-in modules, resolves their exports once into a table of function pointers, and passes
 * simulator events on to them. Load runs InitModule and picks up the module object it may have
 * registered; from then on Notify routes each event to that object or, without one, to the
 * exports. CallScope marks the running plug-in in both the host and the world, so that modes
 * registered during a callback are recorded under the right owner. Unload undoes this in a fixed
 * order, with the module's code released last.
 */
#include "sim/host/PluginHost.h"

#include <algorithm>

#include "sim/host/ModuleObjects.h"
#include "sim/host/World.h"

namespace zsim {

namespace {

// The cast is unchecked: Fn must match the signature the module really exports under this name.
template <typename Fn>
Fn Resolve(Platform::ModuleHandle module, const char* name) {
    return reinterpret_cast<Fn>(Platform::FindExport(module, name));
}

}  // namespace

// Marks which plug-in's code runs, for the world's record of who registers modes.
class PluginHost::CallScope {
public:
    // The earlier markers are saved before the body overwrites them, so scopes nest: when a
    // callback loads another module, the outer plug-in is marked again once the inner call ends.
    CallScope(PluginHost& host, const Plugin* plugin)
        : host_(host),
          previous_(host.calling_),
          world_(host.world_),
          previousWorld_(host.world_->CallingPlugin()) {
        host_.calling_ = plugin;
        world_->SetCallingPlugin(plugin);
    }
    ~CallScope() {
        host_.calling_ = previous_;
        world_->SetCallingPlugin(previousWorld_);
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    PluginHost& host_;
    const Plugin* previous_;
    // The world of the call's start: a callback never replaces the world, but the scope must
    // restore the record where it set it.
    World* world_;
    const void* previousWorld_;
};

// ---- Plugin ------------------------------------------------------------------------------------

Plugin::Plugin(std::string path, Platform::ModuleHandle module, const PluginCallbacks& callbacks)
    : path_(std::move(path)), module_(module), callbacks_(callbacks) {}

// Does not release the module; PluginHost::Unload does that after this object is gone.
Plugin::~Plugin() = default;

std::string Plugin::Name() const {
    std::string name = path_;
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // Only the last extension goes, so "dir/a.b.dll" becomes "a.b"; a dot in first place is kept,
    // as otherwise the name would be empty.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

void* Plugin::FindExport(const char* name) const {
    return Platform::FindExport(module_, name);
}

bool Plugin::SetDiagnostics(const ZentrelDiagnostics* sink) {
    if (callbacks_.setDiagnostics == nullptr) {
        return false;
    }
    callbacks_.setDiagnostics(sink);
    return true;
}

// ---- PluginHost --------------------------------------------------------------------------------

PluginHost::PluginHost(World& world) : world_(&world) {}

void PluginHost::SetWorld(World& world) {
    world_ = &world;
}

PluginHost::~PluginHost() {
    UnloadAll();
}

Plugin* PluginHost::Load(const std::string& path) {
    Platform::ModuleHandle module = Platform::LoadModule(path.c_str());
    if (module == nullptr) {
        lastError_ = "cannot load module " + path + ": " + Platform::LastModuleError();
        return nullptr;
    }
    PluginCallbacks callbacks;
    // Taking the type from the field keeps the cast in step with PluginCallbacks. An absent export
    // leaves a null pointer, which is why each call below tests first.
    callbacks.initModule = Resolve<decltype(callbacks.initModule)>(module, "InitModule");
    callbacks.exitModule = Resolve<decltype(callbacks.exitModule)>(module, "ExitModule");
    callbacks.openRenderViewport =
        Resolve<decltype(callbacks.openRenderViewport)>(module, "opcOpenRenderViewport");
    callbacks.closeRenderViewport =
        Resolve<decltype(callbacks.closeRenderViewport)>(module, "opcCloseRenderViewport");
    callbacks.focusChanged = Resolve<decltype(callbacks.focusChanged)>(module, "opcFocusChanged");
    callbacks.timeAccChanged =
        Resolve<decltype(callbacks.timeAccChanged)>(module, "opcTimeAccChanged");
    callbacks.preStep = Resolve<decltype(callbacks.preStep)>(module, "opcPreStep");
    callbacks.postStep = Resolve<decltype(callbacks.postStep)>(module, "opcPostStep");
    callbacks.pause = Resolve<decltype(callbacks.pause)>(module, "opcPause");
    callbacks.deleteVessel = Resolve<decltype(callbacks.deleteVessel)>(module, "opcDeleteVessel");
    callbacks.setDiagnostics =
        Resolve<decltype(callbacks.setDiagnostics)>(module, "zentrelSetDiagnostics");

    // The entry is in the list before InitModule runs, so the host can already find it then. The
    // raw pointer stays good when the vector grows, because the vector holds unique_ptrs.
    plugins_.push_back(std::make_unique<Plugin>(path, module, callbacks));
    Plugin* plugin = plugins_.back().get();
    lastError_.clear();
    CallScope calling(*this, plugin);
    // Discards any registration left from before, which would otherwise be credited to this
    // plug-in.
    TakeRegisteredModule();
    if (callbacks.initModule != nullptr) {
        callbacks.initModule(plugin->Instance());
    }
    plugin->SetModuleObject(TakeRegisteredModule());
    // A module loaded while the viewport is open joins the running simulation.
    if (viewportOpen_) {
        // One route or the other, never both: the object's default callback calls the same export
        // itself, so using both would start the module twice.
        if (oapi::Module* object = plugin->ModuleObject()) {
            object->clbkSimulationStart(oapi::Module::RENDER_WINDOW);
        } else if (callbacks.openRenderViewport != nullptr) {
            callbacks.openRenderViewport(nullptr, viewportWidth_, viewportHeight_, 0);
        }
    }
    return plugin;
}

bool PluginHost::Unload(Plugin* plugin) {
    auto found = std::find_if(plugins_.begin(), plugins_.end(),
                              [plugin](const auto& entry) { return entry.get() == plugin; });
    // The pointer has only been compared so far, not followed, so a null or already unloaded
    // plug-in simply gives false.
    if (found == plugins_.end()) {
        return false;
    }
    // Subscribers hear this while the module is still fully working and its exports can be called.
    plugin->unloading.Emit(*plugin);
    {
        // The inner block ends the scope before the Plugin is erased, so the host and the world
        // are not left marking a destroyed object.
        CallScope calling(*this, plugin);
        if (plugin->Callbacks().exitModule != nullptr) {
            plugin->Callbacks().exitModule(plugin->Instance());
        }
        // The module destroyed its module object in ExitModule.
        plugin->SetModuleObject(nullptr);
    }
    // Its message procedures go with its code.
    world_->UnregisterModesOf(plugin);
    // The handle is copied out because erasing the entry destroys the Plugin that holds it.
    Platform::ModuleHandle module = plugin->Module();
    // Searched again because the subscribers and ExitModule ran in between and may have changed
    // the list, which would invalidate the first iterator.
    plugins_.erase(std::find_if(plugins_.begin(), plugins_.end(),
                                [plugin](const auto& entry) { return entry.get() == plugin; }));
    Platform::ReleaseModule(module);
    return true;
}

void PluginHost::UnloadAll() {
    // The last entry is looked up anew each round, so a module loaded during an ExitModule is
    // unloaded too.
    while (!plugins_.empty()) {
        Unload(plugins_.back().get());
    }
}

// The first match in load order wins; when two modules share a file name, the full path tells them
// apart.
Plugin* PluginHost::Find(const std::string& name) const {
    for (const auto& plugin : plugins_) {
        if (plugin->Name() == name || plugin->Path() == name) {
            return plugin.get();
        }
    }
    return nullptr;
}

template <typename ViaObject, typename ViaExport>
void PluginHost::Notify(ViaObject viaObject, ViaExport viaExport) {
    // The size is read again each round, so a module loaded by a callback is reached in the same
    // pass.
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        Plugin& plugin = *plugins_[i];
        CallScope calling(*this, &plugin);
        if (oapi::Module* object = plugin.ModuleObject()) {
            viaObject(*object);
        } else {
            viaExport(plugin.Callbacks());
        }
    }
}

void PluginHost::OpenRenderViewport(DWORD width, DWORD height, bool fullscreen) {
    viewportOpen_ = true;
    viewportWidth_ = width;
    viewportHeight_ = height;
    // Must come before Notify: the default clbkSimulationStart hands this recorded size to the
    // export.
    SetRenderViewport(width, height, fullscreen);
    const auto mode = fullscreen ? oapi::Module::RENDER_FULLSCREEN : oapi::Module::RENDER_WINDOW;
    Notify([&](oapi::Module& object) { object.clbkSimulationStart(mode); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.openRenderViewport != nullptr) {
                   callbacks.openRenderViewport(nullptr, width, height, fullscreen ? 1 : 0);
               }
           });
}

void PluginHost::CloseRenderViewport() {
    // Cleared before the modules are told, so that Load does not start a module that a closing
    // callback brings in.
    viewportOpen_ = false;
    Notify([](oapi::Module& object) { object.clbkSimulationEnd(); },
           [](const PluginCallbacks& callbacks) {
               if (callbacks.closeRenderViewport != nullptr) {
                   callbacks.closeRenderViewport();
               }
           });
}

// The handle losing focus may be null, as when the focused vessel has been removed.
void PluginHost::FocusChanged(OBJHANDLE gainsFocus, OBJHANDLE losesFocus) {
    Notify([&](oapi::Module& object) { object.clbkFocusChanged(gainsFocus, losesFocus); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.focusChanged != nullptr) {
                   callbacks.focusChanged(gainsFocus, losesFocus);
               }
           });
}

// Simulation::RemoveVessel frees the vessel after this returns, so modules must drop the handle
// during the call.
void PluginHost::DeleteVessel(OBJHANDLE vessel) {
    Notify([&](oapi::Module& object) { object.clbkDeleteVessel(vessel); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.deleteVessel != nullptr) {
                   callbacks.deleteVessel(vessel);
               }
           });
}

void PluginHost::TimeAccChanged(double newWarp, double oldWarp) {
    Notify([&](oapi::Module& object) { object.clbkTimeAccChanged(newWarp, oldWarp); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.timeAccChanged != nullptr) {
                   callbacks.timeAccChanged(newWarp, oldWarp);
               }
           });
}

// Notify finishes the whole list before returning, so all pre-steps run before the first
// post-step. For a step of 0.02 from 10.00, Simulation passes 10.00 here and 10.02 to PostStep.
void PluginHost::PreStep(double simt, double simdt, double mjd) {
    Notify([&](oapi::Module& object) { object.clbkPreStep(simt, simdt, mjd); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.preStep != nullptr) {
                   callbacks.preStep(simt, simdt, mjd);
               }
           });
}

void PluginHost::PostStep(double simt, double simdt, double mjd) {
    Notify([&](oapi::Module& object) { object.clbkPostStep(simt, simdt, mjd); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.postStep != nullptr) {
                   callbacks.postStep(simt, simdt, mjd);
               }
           });
}

// Simulation::SetPaused calls this only on a change, so modules do not get the same state twice in
// a row from there.
void PluginHost::Pause(bool pause) {
    Notify([&](oapi::Module& object) { object.clbkPause(pause); },
           [&](const PluginCallbacks& callbacks) {
               if (callbacks.pause != nullptr) {
                   callbacks.pause(pause);
               }
           });
}

}  // namespace zsim
