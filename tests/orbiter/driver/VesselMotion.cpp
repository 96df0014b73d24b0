#include "tests/orbiter/driver/VesselMotion.h"

#include <cmath>
#include <cstring>

namespace zsim::orbiter {

namespace {

VESSELSTATUS2 EmptyStatus(OBJHANDLE body, int status) {
    VESSELSTATUS2 vs;
    std::memset(&vs, 0, sizeof vs);
    vs.version = 2;
    vs.rbody = body;
    vs.status = status;
    vs.port = -1;
    return vs;
}

// The body's spin as a vector in the global frame: a point r from its centre moves with
// crossp(r, spin) (Orbiter's frames are left-handed).
VECTOR3 Spin(OBJHANDLE body) {
    MATRIX3 rot;
    oapiGetRotationMatrix(body, &rot);
    const double period = oapiGetPlanetPeriod(body);
    const double rate = period != 0.0 ? 2.0 * PI / period : 0.0;
    return mul(rot, _V(0, 1, 0)) * rate;
}

}  // namespace

VesselMotion::VesselMotion(OBJHANDLE vessel, OBJHANDLE body, double cogElevation)
    : vessel_(vessel), body_(body), cogElevation_(cogElevation) {}

VECTOR3 VesselMotion::RelativePosition(SurfacePoint pos, double alt) const {
    VECTOR3 global, centre;
    oapiEquToGlobal(body_, pos.lng, pos.lat, oapiGetSize(body_) + alt + cogElevation_, &global);
    oapiGetGlobalPos(body_, &centre);
    return global - centre;
}

MATRIX3 VesselMotion::LevelAttitude(SurfacePoint pos, double heading) const {
    // Up, north and east at the point in the body's own frame (y through the north pole), then
    // nose, roof and right wing in the global frame.
    const double sl = std::sin(pos.lat), cl = std::cos(pos.lat);
    const double sg = std::sin(pos.lng), cg = std::cos(pos.lng);
    const VECTOR3 up = _V(cl * cg, sl, cl * sg);
    const VECTOR3 north = _V(-sl * cg, cl, -sl * sg);
    const VECTOR3 east = _V(-sg, 0, cg);
    const VECTOR3 nose = north * std::cos(heading) + east * std::sin(heading);
    MATRIX3 rot;
    oapiGetRotationMatrix(body_, &rot);
    const VECTOR3 x = mul(rot, crossp(up, nose)), y = mul(rot, up), z = mul(rot, nose);
    return _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void VesselMotion::FlyFromTo(const FlightState& from, const FlightState& to, double dt) {
    VESSEL* v = oapiGetVesselInterface(vessel_);
    const VECTOR3 r0 = RelativePosition(from.pos, from.alt);
    const VECTOR3 r1 = RelativePosition(to.pos, to.alt);
    // Over the step the simulator adds gravity's pull to the velocity given; half of it is taken
    // off beforehand, so the vessel ends the step where the model is (the body's own spin carries
    // the ground along, so that is added).
    const double gm = GGRAV * oapiGetMass(body_);
    const double r = length(r0);
    const VECTOR3 gravity = r0 * (-gm / (r * r * r));
    VESSELSTATUS2 vs = EmptyStatus(body_, 0);
    vs.rpos = r0;
    vs.rvel = (r1 - r0) / dt + crossp(r0, Spin(body_)) - gravity * (0.5 * dt);
    v->DefSetStateEx(&vs);
    v->SetRotationMatrix(LevelAttitude(from.pos, from.heading));
}

void VesselMotion::Land(const FlightState& at, OBJHANDLE base, int pad) {
    VESSELSTATUS2 vs = EmptyStatus(body_, 1);
    vs.base = base;
    vs.port = base ? pad : -1;
    vs.surf_lng = at.pos.lng;
    vs.surf_lat = at.pos.lat;
    vs.surf_hdg = at.heading;
    vs.arot.x = 10.0;  // no attitude given: the simulator stands the vessel on its gear
    oapiGetVesselInterface(vessel_)->DefSetStateEx(&vs);
}

}  // namespace zsim::orbiter
