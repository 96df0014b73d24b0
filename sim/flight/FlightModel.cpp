#include "sim/flight/FlightModel.h"

#include <algorithm>
#include <cmath>

namespace zsim {

std::optional<PadSpot> FlightModel::PadAt(SurfacePoint pos, double radius,
                                          std::span<const PadSpot> pads) {
    std::optional<PadSpot> best;
    double bestDistance = 0.0;
    for (const PadSpot& pad : pads) {
        double d = SurfaceDistance(pos, pad.pos, radius);
        if (d <= pad.radius && (!best || d < bestDistance)) {
            best = pad;
            bestDistance = d;
        }
    }
    return best;
}

FlightEvent FlightModel::Step(FlightState& s, const FlightTargets& t, double dt, double radius,
                              std::span<const PadSpot> pads) const {
    const FlightLimits& l = limits_;
    FlightEvent event = FlightEvent::None;
    if (s.landed) {
        // Standing vessels only leave the ground when asked to climb.
        if (!(t.alt > 0.0)) {
            s.airspeed = 0.0;
            s.verticalSpeed = 0.0;
            return FlightEvent::None;
        }
        s.landed = false;
        s.base = -1;
        s.pad = -1;
        event = FlightEvent::LiftOff;
    }

    double rate = s.airspeed < 10.0 ? l.hoverTurnRate : l.turnRate;
    double turn = std::clamp(TurnBetween(s.heading, t.heading), -rate * dt, rate * dt);
    s.heading = WrapHeading(s.heading + turn);

    double wantedSpeed = std::clamp(t.speed, 0.0, l.maxSpeed);
    s.airspeed += std::clamp(wantedSpeed - s.airspeed, -l.acceleration * dt, l.acceleration * dt);
    s.airspeed = std::clamp(s.airspeed, 0.0, l.maxSpeed);

    // The vertical speed follows the altitude error, but never descends faster than the vessel
    // could still stop before the ground with half its vertical acceleration; an altitude target at
    // or below the ground keeps a slow descent going until contact.
    bool landing = !(t.alt > 0.0);
    double wanted = std::clamp(l.altitudeGain * (t.alt - s.alt), -l.descentRate, l.climbRate);
    double stoppable =
        std::max(0.5 * l.touchdownRate, std::sqrt(l.verticalAcceleration * std::max(0.0, s.alt)));
    wanted = std::max(wanted, -stoppable);
    if (landing)
        wanted = std::min(wanted, -0.5 * l.touchdownRate);
    s.verticalSpeed += std::clamp(wanted - s.verticalSpeed, -l.verticalAcceleration * dt,
                                  l.verticalAcceleration * dt);

    s.alt += s.verticalSpeed * dt;
    if (s.airspeed > 0.0)
        s.pos = Travel(s.pos, s.heading, s.airspeed * dt, radius + std::max(0.0, s.alt));

    if (s.alt <= 0.0) {
        s.alt = 0.0;
        if (-s.verticalSpeed <= l.touchdownRate) {
            s.landed = true;
            s.verticalSpeed = 0.0;
            s.airspeed = 0.0;
            if (auto pad = PadAt(s.pos, radius, pads)) {
                s.base = pad->base;
                s.pad = pad->pad;
            } else {
                s.base = -1;
                s.pad = -1;
            }
            // A hop that lifts off and lands within one step reports the landing.
            event = FlightEvent::Touchdown;
        } else {
            // Too fast for a landing: the gear takes the blow and the vessel is still flying.
            s.verticalSpeed = 0.0;
        }
    }
    return event;
}

}  // namespace zsim
