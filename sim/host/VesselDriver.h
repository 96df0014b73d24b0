// What moves a vessel between steps. The simulation asks each vessel's driver to advance the
// vessel's state before the modules' step callbacks run, so every module sees the new position
// within the step. Drivers write only the vessel state of sim/host/Vessel.h.
#pragma once

#include <functional>

#include "sim/host/Vessel.h"

namespace zsim {

class VesselDriver {
public:
    virtual ~VesselDriver() = default;
    // `simt` is the new simulation time, `dt` the step just made.
    virtual void Advance(Vessel& vessel, double simt, double dt) = 0;
};

// A position given as a function of time. Angles in radians.
struct TrackSample {
    double lat = 0.0;
    double lng = 0.0;
    double alt = 0.0;
    double heading = 0.0;
    double airspeed = 0.0;
    double verticalSpeed = 0.0;
};

// Places the vessel where the function says, with time counted from the first step the track
// runs (t = dt then). The vessel stays over the body it was over when the track started.
class ScriptedTrack : public VesselDriver {
public:
    using Function = std::function<TrackSample(double t)>;
    explicit ScriptedTrack(Function function) : function_(std::move(function)) {}
    void Advance(Vessel& vessel, double simt, double dt) override;

private:
    Function function_;
    double start_ = -1.0;
};

// Flies along the current heading at the current airspeed, climbing at the vertical speed.
class DeadReckoning : public VesselDriver {
public:
    void Advance(Vessel& vessel, double simt, double dt) override;
};

// Flies a great circle toward a point at a ground speed, heading set to the bearing to it,
// changing altitude toward the target's at up to `climbRate`. Within one step's distance of the
// point it stops there (airspeed 0, hovering); with `land` it then lands: on `pad` of `base`
// when given, else where it is.
class FlyToward : public VesselDriver {
public:
    struct Target {
        double lat = 0.0;
        double lng = 0.0;
        double alt = 0.0;
        double speed = 100.0;
        double climbRate = 20.0;
        bool land = false;
        const class Base* base = nullptr;
        int pad = -1;
    };
    explicit FlyToward(const Target& target) : target_(target) {}
    void Advance(Vessel& vessel, double simt, double dt) override;
    bool Arrived() const { return arrived_; }

private:
    Target target_;
    bool arrived_ = false;
};

}  // namespace zsim
