// The flight model of a VTOL spacecraft close to a spherical body: a heading that turns at a
// bounded rate, an airspeed that changes with bounded acceleration, a vertical speed that follows
// the altitude target, hovering at zero airspeed, touchdown and lift-off.
//
// A step moves the state toward the targets; whoever flies the vessel (a scenario's "fly" event,
// the automatic pilot, the terminal player) only ever sets targets. Touchdown and lift-off are
// reported by Step's result so the host can update the vessel's status record and tell the
// transcript.
#pragma once

#include <optional>
#include <span>

#include "sim/geometry/Geometry.h"

namespace zsim {

struct FlightLimits {
    double turnRate = Radians(6.0);        // rad/s at cruise speed
    double hoverTurnRate = Radians(20.0);  // rad/s when slow (below 10 m/s)
    double acceleration = 2.5;             // m/s² along the heading
    double maxSpeed = 400.0;               // m/s
    double climbRate = 25.0;               // m/s
    double descentRate = 25.0;             // m/s
    double verticalAcceleration = 3.0;     // m/s²
    double touchdownRate = 2.0;            // m/s: a slower descent at ground contact is a landing
    double altitudeGain = 0.15;            // 1/s: vertical speed wanted per metre off the target
};

// What the vessel is asked to do. An altitude target of 0 or less means: land here.
struct FlightTargets {
    double heading = 0.0;  // rad
    double speed = 0.0;    // m/s; 0 hovers
    double alt = 0.0;      // m
};

struct FlightState {
    SurfacePoint pos;            // rad
    double alt = 0.0;            // m above the body's mean radius
    double heading = 0.0;        // rad, [0, 2π)
    double airspeed = 0.0;       // m/s, horizontal
    double verticalSpeed = 0.0;  // m/s, up positive
    bool landed = false;
    int base = -1;  // while landed on a pad: the base (index into the host's bases) ...
    int pad = -1;   // ... and the pad's index at that base, 0-based
};

// A landing pad as the flight model sees it: where it is and how far from its centre a vessel
// still stands on it.
struct PadSpot {
    int base = -1;
    int pad = -1;
    SurfacePoint pos;
    double radius = 20.0;  // m
};

enum class FlightEvent { None, Touchdown, LiftOff };

class FlightModel {
public:
    explicit FlightModel(FlightLimits limits = {}) : limits_(limits) {}

    // Advances `state` by dt seconds toward `targets` over a body of `radius`. On touchdown the
    // vessel stops; when it stands within the radius of one of `pads` it records that base and pad.
    FlightEvent Step(FlightState& state, const FlightTargets& targets, double dt, double radius,
                     std::span<const PadSpot> pads) const;

    // The pad the vessel would stand on at `pos`, or none.
    static std::optional<PadSpot> PadAt(SurfacePoint pos, double radius,
                                        std::span<const PadSpot> pads);

    const FlightLimits& Limits() const { return limits_; }

private:
    FlightLimits limits_;
};

}  // namespace zsim
