/*
 * Loads the display module from a simulator root into the default world, runs it for a set time
 * and prints what it exports, which display modes it registers and how many radio transmissions it
 * reports. The root and module file are checked first, then the process works inside the root
 * until the report returns. The order is fixed: load, list callbacks and modes, attach the
 * counter, open the viewport, run, detach the counter, close the viewport, shut down. Failures
 * before loading give 2, a failed load gives 1.
 */
#include "sim/cli/ModuleReport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "sim/host/DefaultWorld.h"
#include "sim/host/Keyboard.h"
#include "sim/host/Simulation.h"

namespace zsim {

namespace {

namespace fs = std::filesystem;

// Restores the working directory when the report ends, however it ends.
class WorkingDirectory {
public:
    // If the current folder cannot be read, previous_ stays empty and the change is not tried, so
    // the process never moves without knowing its way back. Either failure lands in error_, which
    // the caller must check through Error().
    explicit WorkingDirectory(const fs::path& path) {
        previous_ = fs::current_path(error_);
        if (!error_) {
            fs::current_path(path, error_);
        }
    }
    ~WorkingDirectory() {
        // A destructor has nobody to report to, so a failed return is dropped; the error_code
        // overload also keeps it from throwing.
        std::error_code ignored;
        if (!previous_.empty()) {
            fs::current_path(previous_, ignored);
        }
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    const std::error_code& Error() const { return error_; }

private:
    fs::path previous_;
    std::error_code error_;
};

struct TransmissionCount {
    long long count = 0;
    long long delivered = 0;
};

// Plain function with the counts passed through context, which must point to a live
// TransmissionCount. A null event raises count but not delivered.
void CountTransmission(void* context, const ZentrelTransmission* event) {
    auto* counts = static_cast<TransmissionCount*>(context);
    ++counts->count;
    if (event != nullptr && event->delivered != 0) {
        ++counts->delivered;
    }
}

}  // namespace

int RunModuleReport(const ModuleReportOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // Made absolute before the working folder changes; a relative root, and the module path built
    // from it, would otherwise resolve against the wrong folder afterwards.
    const fs::path root = fs::absolute(options.root, error);
    if (error || !fs::is_directory(root, error)) {
        err << "zentrel-sim: simulator root " << options.root << " is not a directory\n";
        return 2;
    }
    const fs::path module = root / "Modules" / "Plugin" / "Zentrel.dll";
    if (!fs::is_regular_file(module, error)) {
        err << "zentrel-sim: display module " << module.string() << " not found\n";
        return 2;
    }
    // Declared before the world and the simulation, so it is destroyed after them and the old
    // folder comes back last.
    WorkingDirectory cwd(root);
    if (cwd.Error()) {
        err << "zentrel-sim: cannot change to " << root.string() << ": " << cwd.Error().message()
            << "\n";
        return 2;
    }
    out << "root: " << root.string() << "\n";

    World world;
    BuildDefaultWorld(world);
    Simulation sim(world);
    sim.SetStepLength(options.step);

    Plugin* plugin = sim.LoadModule(module.string());
    if (plugin == nullptr) {
        err << "zentrel-sim: " << sim.LastError() << "\n";
        return 1;
    }
    out << "loaded module " << plugin->Name() << " (" << module.string() << ")\n";
    const PluginCallbacks& callbacks = plugin->Callbacks();
    out << "  callbacks:";
    const std::pair<const char*, bool> found[] = {
        {"InitModule", callbacks.initModule != nullptr},
        {"ExitModule", callbacks.exitModule != nullptr},
        {"opcOpenRenderViewport", callbacks.openRenderViewport != nullptr},
        {"opcCloseRenderViewport", callbacks.closeRenderViewport != nullptr},
        {"opcFocusChanged", callbacks.focusChanged != nullptr},
        {"opcTimeAccChanged", callbacks.timeAccChanged != nullptr},
        {"opcPreStep", callbacks.preStep != nullptr},
        {"opcPostStep", callbacks.postStep != nullptr},
        {"opcPause", callbacks.pause != nullptr},
        {"opcDeleteVessel", callbacks.deleteVessel != nullptr},
        {"zentrelSetDiagnostics", callbacks.setDiagnostics != nullptr},
    };
    int count = 0;
    for (const auto& [name, present] : found) {
        if (present) {
            // The first name found gets a space and later ones a comma, so two present callbacks
            // print as " InitModule, opcPreStep".
            out << (count++ == 0 ? " " : ", ") << name;
        }
    }
    out << (count == 0 ? " none\n" : "\n");

    out << "display modes registered: " << world.Modes().size() << "\n";
    for (const ModeRegistration& mode : world.Modes()) {
        char key[16];
        std::snprintf(key, sizeof key, "0x%02X", static_cast<unsigned>(mode.key));
        out << "  \"" << mode.name << "\" key " << key << " (" << KeyName(mode.key) << ")\n";
    }

    TransmissionCount transmissions;
    ZentrelDiagnostics sink{};
    // The sink holds a pointer to a local, so it must be detached before this function returns.
    sink.context = &transmissions;
    sink.transmission = &CountTransmission;
    const bool counting = plugin->SetDiagnostics(&sink);

    sim.OpenViewport();
    out << "render viewport opened\n";
    sim.RunFor(options.seconds);
    char summary[160];
    std::snprintf(summary, sizeof summary, "ran %lld steps of %.3f s: simulation time %.2f s\n",
                  sim.StepCount(), sim.StepLength(), world.SimTime());
    out << summary;
    // When the module does not take the sink, the line is left out rather than showing a
    // misleading 0.
    if (counting) {
        out << "radio transmissions: " << transmissions.count << " (" << transmissions.delivered
            << " delivered)\n";
        plugin->SetDiagnostics(nullptr);
    }
    sim.CloseViewport();
    out << "render viewport closed\n";
    sim.Shutdown();
    out << "module released\n";
    return 0;
}

}  // namespace zsim
