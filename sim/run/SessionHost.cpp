/*
 * Prepares a working directory laid out like a simulator installation, then hands out one
 * simulator and one display module for all runs. The expected order is PrepareRoot, SimulationFor,
 * DisplayModule, with KeepWorld as runs finish and Shutdown at the end. Module paths are built
 * from the effective root, which is either the caller's root or a temporary folder of links.
 */
#include "sim/run/SessionHost.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "sim/host/PluginHost.h"
#include "sim/host/Simulation.h"
#include "sim/host/World.h"

namespace zsim {

namespace fs = std::filesystem;

SessionHost::SessionHost() = default;

SessionHost::~SessionHost() {
    Shutdown();
}

void SessionHost::Shutdown() {
    // The simulator goes first (ExitModule ends the display module's last run), while every world
    // whose handles the module may still hold exists.
    if (sim_) {
        sim_->Shutdown();
        sim_.reset();
    }
    // The simulator that loaded the module is gone, so the pointer must not outlive it.
    plugin_ = nullptr;
    worlds_.clear();
    std::error_code error;
    // The process leaves the temporary root before that folder is deleted. Errors are ignored so
    // that the remaining cleanup still runs.
    if (!previousDir_.empty())
        fs::current_path(previousDir_, error);
    previousDir_.clear();
    // Removes the links themselves; remove_all does not follow them into the real folders.
    if (!tempRoot_.empty())
        fs::remove_all(tempRoot_, error);
    tempRoot_.clear();
    rootPrepared_ = false;
}

bool SessionHost::PrepareRoot(const std::string& root, const std::string& buildRoot,
                              std::ostream& err) {
    std::error_code error;
    if (rootPrepared_) {
        if (root_ != root) {
            err << "zentrel-sim: the scenarios of one process share the root " << root_ << "\n";
            return false;
        }
        return true;
    }
    if (!fs::is_directory(root, error)) {
        err << "zentrel-sim: simulator root " << root << " is not a directory\n";
        return false;
    }
    std::string effective = root;
    std::string temp;
    // What a failure leaves: nothing.
    auto fail = [&] {
        if (!temp.empty())
            fs::remove_all(temp, error);
        return false;
    };
    if (!fs::is_directory(fs::path(root) / "Modules", error)) {
        // A root of configuration only: the build's modules serve it, through a root of links.
        fs::path modules = fs::path(buildRoot) / "Modules";
        if (!fs::is_directory(modules, error)) {
            err << "zentrel-sim: " << root << " has no Modules/ and the build's root " << buildRoot
                << " has none either\n";
            return false;
        }
        // mkdtemp replaces the six X characters in place, so afterwards `pattern` holds the name
        // of the folder it made.
        std::string pattern = (fs::temp_directory_path(error) / "zentrel-sim-root-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            err << "zentrel-sim: cannot make a temporary root\n";
            return false;
        }
        temp = pattern;
        fs::create_directory_symlink(modules, fs::path(temp) / "Modules", error);
        for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
            fs::path link = fs::path(temp) / entry.path().filename();
            // Skips a name that is already there, so the Modules link made above is kept.
            if (!fs::exists(link))
                fs::create_symlink(entry.path(), link, error);
        }
        effective = temp;
    }
    fs::path module = fs::path(effective) / "Modules" / "Plugin" / "Zentrel.dll";
    if (!fs::is_regular_file(module, error)) {
        err << "zentrel-sim: display module " << module.string() << " not found\n";
        return fail();
    }
    const std::string previous = fs::current_path(error).string();
    fs::current_path(effective, error);
    if (error) {
        err << "zentrel-sim: cannot work in " << effective << ": " << error.message() << "\n";
        return fail();
    }
    // Members are set only once every step has succeeded, so after a failure another call starts
    // from the beginning.
    rootPrepared_ = true;
    root_ = root;
    effectiveRoot_ = effective;
    previousDir_ = previous;
    tempRoot_ = temp;
    return true;
}

Simulation& SessionHost::SimulationFor(World& world) {
    if (sim_)
        sim_->ReplaceWorld(world);
    else
        sim_ = std::make_unique<Simulation>(world);
    return *sim_;
}

// Needs SimulationFor first: without a simulator it returns null and writes nothing. A failed load
// leaves `plugin_` null, so the next call tries again.
Plugin* SessionHost::DisplayModule(std::ostream& err) {
    if (plugin_ || !sim_)
        return plugin_;
    const std::string module =
        (fs::path(effectiveRoot_) / "Modules" / "Plugin" / "Zentrel.dll").string();
    plugin_ = sim_->LoadModule(module);
    if (!plugin_)
        err << "zentrel-sim: " << sim_->LastError() << "\n";
    return plugin_;
}

void SessionHost::KeepWorld(std::unique_ptr<World> world) {
    worlds_.push_back(std::move(world));
}

}  // namespace zsim
