// Vector and sphere geometry of the stand-in world. Angles are radians, distances metres.
//
// A point at latitude `lat`, longitude `lng` and distance `r` from a body's centre lies at
// r (cos lat cos lng, cos lat sin lng, sin lat) from that centre. Bodies do not rotate, so
// equatorial and global frames differ only by the body's position.
#pragma once

#include "host/OrbiterAPI.h"

namespace zsim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

inline double Radians(double degrees) {
    return degrees * kDegree;
}
inline double Degrees(double radians) {
    return radians / kDegree;
}

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b);
double Length(const VECTOR3& v);
double Distance(const VECTOR3& a, const VECTOR3& b);

// Offset of an equatorial position from its body's centre.
VECTOR3 EquToLocal(double lat, double lng, double radius);
// The inverse: latitude and longitude of a local offset, and its length.
void LocalToEqu(const VECTOR3& local, double& lat, double& lng, double& radius);

// Initial great-circle bearing from point 1 to point 2, 0 to 2 pi clockwise from north.
double Bearing(double lat1, double lng1, double lat2, double lng2);
// Great-circle distance over a sphere of the given radius.
double SurfaceDistance(double lat1, double lng1, double lat2, double lng2, double radius);
// The point `distance` metres from (lat, lng) along `bearing` over a sphere of `radius`.
void Destination(double lat, double lng, double bearing, double distance, double radius,
                 double& latOut, double& lngOut);
// Wraps a longitude into -pi to pi and a heading into 0 to 2 pi.
double WrapLongitude(double lng);
double WrapHeading(double heading);

}  // namespace zsim
