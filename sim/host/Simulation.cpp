#include "sim/host/Simulation.h"

#include <cmath>

#include "sim/host/Display.h"

namespace zsim {

Simulation::Simulation(World& world) : world_(&world), plugins_(world) {
    world_->MakeCurrent();
    timeBase_ = world_->SimTime();
}

Simulation::~Simulation() {
    Shutdown();
}

Plugin* Simulation::LoadModule(const std::string& path) {
    return plugins_.Load(path);
}

void Simulation::OpenViewport(DWORD width, DWORD height) {
    world_->MakeCurrent();
    plugins_.OpenRenderViewport(width, height, false);
}

void Simulation::CloseViewport() {
    if (plugins_.ViewportOpen()) {
        plugins_.CloseRenderViewport();
    }
}

void Simulation::Shutdown() {
    // Mode objects are module code: they go before the modules do. The session's objects are
    // freed as soon as the viewport closes, as in the simulator, so whatever the modules still
    // hold of them at ExitModule must be let go of without being touched.
    CloseAllDisplays();
    const bool ended = plugins_.ViewportOpen();
    CloseViewport();
    if (ended) {
        world_->EndSession();
    }
    plugins_.UnloadAll();
    drivers_.clear();
    driverOrder_.clear();
}

void Simulation::ReplaceWorld(World& next) {
    if (&next == world_) {
        return;
    }
    // Mode objects close while their world is current (the MFD base class unbinds there).
    world_->MakeCurrent();
    CloseAllDisplays();
    CloseViewport();
    drivers_.clear();
    driverOrder_.clear();
    world_->EndSession();
    next.AdoptModes(*world_);
    world_ = &next;
    plugins_.SetWorld(next);
    world_->MakeCurrent();
    timeBase_ = world_->SimTime();
    stepsSinceBase_ = 0;
    steps_ = 0;
}

// ---- time --------------------------------------------------------------------------------------

void Simulation::SetStepLength(double dt) {
    if (!(dt > 0.0)) {
        return;
    }
    timeBase_ = world_->SimTime();
    stepsSinceBase_ = 0;
    dt_ = dt;
}

void Simulation::Step() {
    if (paused_) {
        return;
    }
    // Time is counted from a base so that thousands of small steps do not drift; someone
    // setting the world's time directly starts a new base.
    const double expected = timeBase_ + static_cast<double>(stepsSinceBase_) * dt_;
    if (world_->SimTime() != expected) {
        timeBase_ = world_->SimTime();
        stepsSinceBase_ = 0;
    }
    const double start = world_->SimTime();
    ++stepsSinceBase_;
    ++steps_;
    const double simt = timeBase_ + static_cast<double>(stepsSinceBase_) * dt_;
    world_->SetSimTime(simt);

    for (const auto& [vessel, driver] : driverOrder_) {
        driver->Advance(*vessel, simt, dt_);
    }

    // As in the simulator: the pre-step is passed the step's start, the post-step its end, and
    // the modules' clock (oapiGetSimTime) reads the start through both.
    world_->SetStepStart(start);
    plugins_.PreStep(start, dt_, kMjdAtStart + start / 86400.0);
    plugins_.PostStep(simt, dt_, Mjd());
    world_->SetStepStart(std::nullopt);

    for (Vessel* vessel : world_->Vessels()) {
        vessel->GetDisplay(0).RedrawIfDue(simt);
        vessel->GetDisplay(1).RedrawIfDue(simt);
    }

    stepped.Emit(*this);
}

void Simulation::RunFor(double seconds) {
    const long long steps = std::llround(seconds / dt_);
    for (long long i = 0; i < steps; ++i) {
        Step();
    }
}

bool Simulation::RunUntil(const std::function<bool()>& predicate, double timeout) {
    const long long steps = static_cast<long long>(std::ceil(timeout / dt_ - 1e-9));
    for (long long i = 0; i < steps; ++i) {
        Step();
        if (predicate()) {
            return true;
        }
    }
    return false;
}

void Simulation::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    plugins_.Pause(paused);
}

void Simulation::SetTimeAcceleration(double warp) {
    if (warp == warp_) {
        return;
    }
    const double old = warp_;
    warp_ = warp;
    plugins_.TimeAccChanged(warp, old);
}

// ---- focus -------------------------------------------------------------------------------------

bool Simulation::SetFocus(Vessel& vessel) {
    if (!vessel.EnableFocus() || world_->IndexOf(vessel) < 0) {
        return false;
    }
    Vessel* old = world_->Focus();
    if (old == &vessel) {
        return true;
    }
    world_->SetFocusRecord(&vessel);
    plugins_.FocusChanged(&vessel, old);
    return true;
}

// ---- vessels -----------------------------------------------------------------------------------

void Simulation::SetDriver(Vessel& vessel, std::unique_ptr<VesselDriver> driver) {
    if (driver) {
        drivers_[&vessel] = std::move(driver);
    } else {
        drivers_.erase(&vessel);
    }
    RebuildDriverOrder();
}

void Simulation::ClearDriver(Vessel& vessel) {
    drivers_.erase(&vessel);
    RebuildDriverOrder();
}

VesselDriver* Simulation::Driver(const Vessel& vessel) const {
    auto found = drivers_.find(&vessel);
    return found != drivers_.end() ? found->second.get() : nullptr;
}

void Simulation::RemoveVessel(Vessel& vessel) {
    if (world_->IndexOf(vessel) < 0) {
        return;
    }
    // As the simulator: the modules hear of it while the vessel still exists, then it goes.
    const bool hadFocus = world_->Focus() == &vessel;
    plugins_.DeleteVessel(&vessel);
    ClearDriver(vessel);
    world_->RemoveVessel(vessel);
    // The focus moves on to the first vessel that can take it; the modules are told, with no old
    // focus (its handle names nothing now).
    if (hadFocus) {
        for (Vessel* next : world_->Vessels()) {
            if (next->EnableFocus()) {
                world_->SetFocusRecord(next);
                plugins_.FocusChanged(next, nullptr);
                break;
            }
        }
    }
}

void Simulation::RebuildDriverOrder() {
    // Vessel order, so runs are repeatable whatever the map's order.
    driverOrder_.clear();
    for (Vessel* vessel : world_->Vessels()) {
        auto found = drivers_.find(vessel);
        if (found != drivers_.end()) {
            driverOrder_.emplace_back(vessel, found->second.get());
        }
    }
}

// ---- displays ----------------------------------------------------------------------------------

Display& Simulation::GetDisplay(Vessel& vessel, int number) {
    return vessel.GetDisplay(number == 2 ? 1 : 0);
}

void Simulation::CloseAllDisplays() {
    for (Vessel* vessel : world_->Vessels()) {
        vessel->GetDisplay(0).Close();
        vessel->GetDisplay(1).Close();
    }
}

}  // namespace zsim
