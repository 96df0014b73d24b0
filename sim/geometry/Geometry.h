// Geometry of the stand-in world and of everything flying in it: angles, and positions on a
// spherical body (bearings, great-circle distances, the point reached along a great circle,
// small offsets north and east). Angles are radians, distances metres; a body's radius always
// comes from the world (Body::Radius), never from here. The host, the flight model, the
// automatic pilot, the front ends, the benchmarks and the tools all use this one; the modules keep
// their own helpers (library/util/Geometry.h), as they must.
#pragma once

#include <algorithm>
#include <cmath>

namespace zsim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegree = kPi / 180.0;

inline double Radians(double degrees) {
    return degrees * kDegree;
}
inline double Degrees(double radians) {
    return radians / kDegree;
}

// A heading into [0, 2π).
inline double WrapHeading(double heading) {
    if (heading >= 0.0 && heading < kTwoPi)
        return heading;
    double wrapped = std::fmod(heading, kTwoPi);
    if (wrapped < 0.0)
        wrapped += kTwoPi;
    return wrapped >= kTwoPi ? 0.0 : wrapped;
}

// A longitude into [-π, π].
inline double WrapLongitude(double lng) {
    if (lng >= -kPi && lng <= kPi)
        return lng;
    double wrapped = std::fmod(lng + kPi, kTwoPi);
    if (wrapped < 0.0)
        wrapped += kTwoPi;
    return wrapped - kPi;
}

// The signed shortest turn from heading `from` to heading `to`, in (-π, π].
inline double TurnBetween(double from, double to) {
    double d = WrapHeading(to - from);
    return d > kPi ? d - kTwoPi : d;
}

struct SurfacePoint {
    double lat = 0.0;
    double lng = 0.0;
};

// The initial great-circle bearing from a to b, clockwise from north, in [0, 2π).
inline double Bearing(SurfacePoint a, SurfacePoint b) {
    double dl = b.lng - a.lng;
    double y = std::sin(dl) * std::cos(b.lat);
    double x = std::cos(a.lat) * std::sin(b.lat) - std::sin(a.lat) * std::cos(b.lat) * std::cos(dl);
    return WrapHeading(std::atan2(y, x));
}

// The great-circle distance over a sphere of `radius` (haversine: well conditioned for the short
// distances around a base).
inline double SurfaceDistance(SurfacePoint a, SurfacePoint b, double radius) {
    double sl = std::sin((b.lat - a.lat) / 2.0);
    double sg = std::sin((b.lng - a.lng) / 2.0);
    double h = sl * sl + std::cos(a.lat) * std::cos(b.lat) * sg * sg;
    return 2.0 * radius * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1.0 - h)));
}

// The point `distance` metres from `from` along the great circle that leaves it on `bearing`.
inline SurfacePoint Travel(SurfacePoint from, double bearing, double distance, double radius) {
    double d = distance / radius;
    double lat = std::asin(std::sin(from.lat) * std::cos(d) +
                           std::cos(from.lat) * std::sin(d) * std::cos(bearing));
    double lng = from.lng + std::atan2(std::sin(bearing) * std::sin(d) * std::cos(from.lat),
                                       std::cos(d) - std::sin(from.lat) * std::sin(lat));
    return {lat, WrapLongitude(lng)};
}

// A point given as offsets north and east of a reference point (small offsets, as of pads).
inline SurfacePoint Offset(SurfacePoint ref, double north, double east, double radius) {
    return {ref.lat + north / radius, ref.lng + east / (radius * std::cos(ref.lat))};
}

}  // namespace zsim
