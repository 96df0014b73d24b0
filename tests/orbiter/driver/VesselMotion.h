// Moving a vessel of the simulator along the flight model's path (docs/simulator.md, "How vessels
// move"): each step the simulator is given the vessel's state at the step's start with the
// velocity that brings it to the model's next position, so its own integrator puts it there; a
// touchdown sets it landed (on the pad the model stands on, so the simulator's pad register
// records it), a climb lifts it off as free flight again.
#pragma once

#include "Orbitersdk.h"
#include "sim/flight/FlightModel.h"

namespace zsim::orbiter {

class VesselMotion {
public:
    // `body` is the body the vessel flies over; `cogElevation` how high the vessel's centre of
    // gravity stands above the ground when it is landed (the model's altitude is its gear's).
    VesselMotion(OBJHANDLE vessel, OBJHANDLE body, double cogElevation);

    // The simulator's state for the model's state `from` at the step's start, heading for `to` at
    // its end, `dt` later. `pad` names the base and pad index a landed state stands on (null base
    // for none).
    void FlyFromTo(const FlightState& from, const FlightState& to, double dt);
    void Land(const FlightState& at, OBJHANDLE base, int pad);

private:
    // The vessel's position (global frame, relative to the body's centre) at a surface point and
    // altitude, in the body's orientation now.
    VECTOR3 RelativePosition(SurfacePoint pos, double alt) const;
    // Level attitude, nose on `heading`, at `pos`: the vessel's rotation matrix.
    MATRIX3 LevelAttitude(SurfacePoint pos, double heading) const;

    OBJHANDLE vessel_;
    OBJHANDLE body_;
    double cogElevation_;
};

}  // namespace zsim::orbiter
