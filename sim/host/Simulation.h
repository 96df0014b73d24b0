// The stand-in simulator's run loop over a world: loaded modules, the render viewport, focus,
// displays and the step.
//
// One step, in this order:
//   1. simulation time advances by dt (time = start + steps x dt, so it does not drift);
//   2. vessel drivers move their vessels (scripted tracks, later the flight model);
//   3. every module's opcPreStep, then every module's opcPostStep, with the new time;
//   4. the display pass: every open display that is invalidated or due for its refresh redraws;
//   5. step observers run (the transcript writer, test probes).
// While paused, steps do nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "sim/host/PluginHost.h"
#include "sim/host/Signal.h"
#include "sim/host/VesselDriver.h"
#include "sim/host/World.h"

namespace zsim {

class Simulation {
public:
    static constexpr double kDefaultStep = 0.02;
    static constexpr double kMjdAtStart = 51544.5;

    // Makes the world current for the host's operations.
    explicit Simulation(World& world);
    ~Simulation();  // Shutdown()
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    World& GetWorld() const { return *world_; }
    PluginHost& Plugins() { return plugins_; }

    // Loads a module; null with the reason in LastError().
    Plugin* LoadModule(const std::string& path);
    const std::string& LastError() const { return plugins_.LastError(); }

    // Opens and closes the render viewport (the modules start and stop their work).
    void OpenViewport(DWORD width = 1280, DWORD height = 800);
    void CloseViewport();
    // Closes every display, closes the viewport, frees the session's objects (World::EndSession)
    // and unloads every module, in that order.
    void Shutdown();

    // Ends the session and makes `next` the world of the next one, as a simulator does when the
    // pilot leaves a scenario for the launch screen and starts another with its plug-ins still
    // loaded. In this order: every display of the current world closes (mode objects are module
    // code and may refer to the old session's objects), the viewport closes, the vessel drivers
    // go, every object of the old world is freed (World::EndSession), the display modes the
    // modules registered move to `next` with their identifiers, and `next` becomes current with
    // step count and time base counted afresh from its own time. The viewport stays closed until
    // OpenViewport starts the modules' new session; what the modules still hold of the old one
    // must be let go of without being used.
    //
    // The previous world object itself (empty now) must stay alive until the modules are
    // unloaded: its handles are checked against nothing else.
    void ReplaceWorld(World& next);

    // ---- time ------------------------------------------------------------------------------
    double StepLength() const { return dt_; }
    void SetStepLength(double dt);
    void Step();
    void RunFor(double seconds);
    // Steps until the predicate holds (checked after each step) or `timeout` seconds passed.
    bool RunUntil(const std::function<bool()>& predicate, double timeout);
    long long StepCount() const { return steps_; }
    double Mjd() const { return kMjdAtStart + world_->SimTime() / 86400.0; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void SetTimeAcceleration(double warp);

    // ---- focus -----------------------------------------------------------------------------
    // Gives the focus to a vessel that can take it and tells every module (opcFocusChanged with
    // the new and the old focus). False, and nothing changes, otherwise.
    bool SetFocus(Vessel& vessel);

    // ---- vessels ---------------------------------------------------------------------------
    void SetDriver(Vessel& vessel, std::unique_ptr<VesselDriver> driver);
    void ClearDriver(Vessel& vessel);
    VesselDriver* Driver(const Vessel& vessel) const;
    // Deletes a vessel as the simulator does: the modules' opcDeleteVessel first, then its
    // displays close, its driver goes and the world frees it (World::RemoveVessel). The focus
    // vessel's focus passes to the first vessel that can take it (opcFocusChanged with no old
    // focus).
    void RemoveVessel(Vessel& vessel);

    // ---- displays --------------------------------------------------------------------------
    // number 1 (left) or 2 (right)
    Display& GetDisplay(Vessel& vessel, int number);
    void CloseAllDisplays();

    // After every step (see the order above).
    Signal<const Simulation&> stepped;

private:
    World* world_;
    PluginHost plugins_;
    double dt_ = kDefaultStep;
    double timeBase_ = 0.0;
    long long stepsSinceBase_ = 0;
    long long steps_ = 0;
    bool paused_ = false;
    double warp_ = 1.0;
    std::unordered_map<const Vessel*, std::unique_ptr<VesselDriver>> drivers_;
    std::vector<std::pair<Vessel*, VesselDriver*>> driverOrder_;

    void RebuildDriverOrder();
};

}  // namespace zsim
