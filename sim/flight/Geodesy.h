// Positions on a spherical body: bearings, distances and the point reached along a great circle.
// Angles in radians, distances in metres.
#pragma once

#include <algorithm>
#include <cmath>

namespace zsim {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double Radians(double degrees) {
    return degrees * kPi / 180.0;
}
inline double Degrees(double radians) {
    return radians * 180.0 / kPi;
}

// Into [0, 2π).
inline double WrapAngle(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

// Signed shortest turn from `from` to `to`, in (-π, π].
inline double TurnBetween(double from, double to) {
    double d = WrapAngle(to - from);
    return d > kPi ? d - kTwoPi : d;
}

struct SurfacePoint {
    double lat = 0.0;
    double lng = 0.0;
};

// Initial great-circle bearing from a to b, clockwise from north, [0, 2π).
inline double Bearing(SurfacePoint a, SurfacePoint b) {
    double dl = b.lng - a.lng;
    double y = std::sin(dl) * std::cos(b.lat);
    double x = std::cos(a.lat) * std::sin(b.lat) - std::sin(a.lat) * std::cos(b.lat) * std::cos(dl);
    return WrapAngle(std::atan2(y, x));
}

// Great-circle distance over a sphere of `radius` (haversine).
inline double SurfaceDistance(SurfacePoint a, SurfacePoint b, double radius) {
    double sl = std::sin((b.lat - a.lat) / 2.0);
    double sg = std::sin((b.lng - a.lng) / 2.0);
    double h = sl * sl + std::cos(a.lat) * std::cos(b.lat) * sg * sg;
    return 2.0 * radius * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1.0 - h)));
}

// The point `distance` metres from `from` along the great circle leaving it with `bearing`.
inline SurfacePoint Travel(SurfacePoint from, double bearing, double distance, double radius) {
    double d = distance / radius;
    double lat = std::asin(std::sin(from.lat) * std::cos(d) +
                           std::cos(from.lat) * std::sin(d) * std::cos(bearing));
    double lng = from.lng + std::atan2(std::sin(bearing) * std::sin(d) * std::cos(from.lat),
                                       std::cos(d) - std::sin(from.lat) * std::sin(lat));
    lng = std::remainder(lng, kTwoPi);
    return {lat, lng};
}

// A point given as offsets north and east of a reference point (small offsets, as for pads).
inline SurfacePoint Offset(SurfacePoint ref, double north, double east, double radius) {
    return {ref.lat + north / radius, ref.lng + east / (radius * std::cos(ref.lat))};
}

}  // namespace zsim
