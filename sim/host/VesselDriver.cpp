/*
 * Moves a vessel step by step along a scripted track, by dead reckoning, or toward a target point.
 * Each driver reads the vessel's state and writes back through its setters, which keeps the cached
 * global position right. A vessel without a body is left alone. The track and the flight to a
 * target lift a landed vessel off first, while dead reckoning leaves it on the ground.
 */
#include "sim/host/VesselDriver.h"

#include <algorithm>
#include <cmath>

#include "sim/geometry/Geometry.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"

namespace zsim {

void ScriptedTrack::Advance(Vessel& vessel, double simt, double dt) {
    const Body* body = vessel.State().body;
    if (body == nullptr || !function_) {
        return;
    }
    if (start_ < 0.0) {
        // A negative start_ means not started. A first call at simt 10 with dt 0.5 sets 9.5, so
        // the track is first sampled at 0.5.
        start_ = simt - dt;
    }
    const TrackSample sample = function_(simt - start_);
    if (vessel.State().status == kFlightStatusLanded) {
        vessel.LiftOff(sample.alt);
    }
    vessel.SetPosition(*body, sample.lat, sample.lng, sample.alt);
    vessel.SetHeading(sample.heading);
    vessel.SetAirspeed(sample.airspeed);
    vessel.SetVerticalSpeed(sample.verticalSpeed);
}

void DeadReckoning::Advance(Vessel& vessel, double, double dt) {
    const VesselState& state = vessel.State();
    if (state.body == nullptr || state.status == kFlightStatusLanded) {
        return;
    }
    const SurfacePoint to = Travel({state.lat, state.lng}, state.heading, state.airspeed * dt,
                                   state.body->Radius() + state.alt);
    // Altitude stops at 0: from 3 m, sinking at 5 m/s for 1 s gives 0, not -2. The vessel still
    // counts as airborne.
    vessel.SetPosition(*state.body, to.lat, to.lng,
                       std::max(0.0, state.alt + state.verticalSpeed * dt));
}

void FlyToward::Advance(Vessel& vessel, double, double dt) {
    // The hover branch divides by dt, so a zero step must not get that far.
    if (arrived_ || vessel.State().body == nullptr || dt <= 0.0) {
        return;
    }
    if (vessel.State().status == kFlightStatusLanded) {
        vessel.LiftOff(vessel.State().alt);
    }
    const VesselState& state = vessel.State();
    const Body& body = *state.body;
    const double radius = body.Radius();
    const SurfacePoint here{state.lat, state.lng};
    const SurfacePoint target{target_.lat, target_.lng};
    const double d = SurfaceDistance(here, target, radius);
    const double stepLength = target_.speed * dt;
    const double dz = target_.alt - state.alt;
    const double maxClimb = target_.climbRate * dt;

    if (d > stepLength) {
        // Glide path: reach the target altitude when arriving over the point, within climb limits.
        const double timeLeft = d / target_.speed;
        // With 1000 m to go at 50 m/s, 20 s remain; climbing 300 m would take 15 m/s, which a
        // climbRate of 10 cuts to 10.
        const double rate = std::clamp(dz / timeLeft, -target_.climbRate, target_.climbRate);
        const double heading = Bearing(here, target);
        const SurfacePoint to = Travel(here, heading, stepLength, radius);
        vessel.SetPosition(body, to.lat, to.lng, std::max(0.0, state.alt + rate * dt));
        vessel.SetHeading(heading);
        vessel.SetAirspeed(target_.speed);
        vessel.SetVerticalSpeed(rate);
        return;
    }

    // Over the point: hover there and settle to the target altitude.
    const double change = std::clamp(dz, -maxClimb, maxClimb);
    // The last step covers only what is left of dz, so the vessel does not overshoot the target
    // altitude.
    vessel.SetPosition(body, target_.lat, target_.lng, std::max(0.0, state.alt + change));
    vessel.SetAirspeed(0.0);
    vessel.SetVerticalSpeed(change / dt);
    // Reads the altitude just written; the tolerance absorbs rounding, which could otherwise delay
    // arrival.
    if (std::fabs(target_.alt - vessel.State().alt) > 1e-6) {
        return;
    }
    arrived_ = true;
    vessel.SetVerticalSpeed(0.0);
    if (target_.land) {
        if (target_.base != nullptr && target_.base->HasPad(target_.pad)) {
            // Moves the vessel to the pad's own position, which replaces the target's coordinates.
            vessel.LandOnPad(*target_.base, target_.pad);
        } else {
            vessel.LandHere();
        }
    }
}

}  // namespace zsim
