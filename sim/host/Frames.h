// The stand-in world's frames: vectors (the host's VECTOR3) and the offset of a point given by
// latitude, longitude and distance from a body's centre. A point at latitude `lat`, longitude
// `lng` and distance `r` from the centre lies at r (cos lat cos lng, cos lat sin lng, sin lat)
// from it. Bodies do not rotate, so equatorial and global frames differ only by the body's
// position. Angles and positions on a body's surface: sim/geometry/Geometry.h.
#pragma once

#include "OrbiterAPI.h"
#include "sim/geometry/Geometry.h"

namespace zsim {

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b);
double Length(const VECTOR3& v);
double Distance(const VECTOR3& a, const VECTOR3& b);

// Offset of an equatorial position from its body's centre.
VECTOR3 EquToLocal(double lat, double lng, double radius);
// The inverse: latitude and longitude of a local offset, and its length.
void LocalToEqu(const VECTOR3& local, double& lat, double& lng, double& radius);

}  // namespace zsim
