/*
 * Vector arithmetic, conversion between spherical and Cartesian positions, and great-circle
 * navigation on a sphere. Bearing and Destination bring their resulting angles into range through
 * the two wrap functions, while inverse sines are clamped against rounding.
 */
#include "sim/host/Geometry.h"

#include <cmath>

namespace zsim {

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
double Distance(const VECTOR3& a, const VECTOR3& b) {
    return Length(Sub(a, b));
}

VECTOR3 EquToLocal(double lat, double lng, double radius) {
    const double c = std::cos(lat);
    return {radius * c * std::cos(lng), radius * c * std::sin(lng), radius * std::sin(lat)};
}

void LocalToEqu(const VECTOR3& local, double& lat, double& lng, double& radius) {
    radius = Length(local);
    if (radius <= 0.0) {
        lat = 0.0;
        lng = 0.0;
        return;
    }
    lat = std::asin(std::fmax(-1.0, std::fmin(1.0, local.z / radius)));
    lng = std::atan2(local.y, local.x);
}

double Bearing(double lat1, double lng1, double lat2, double lng2) {
    const double dlng = lng2 - lng1;
    const double y = std::sin(dlng) * std::cos(lat2);
    const double x =
        std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlng);
    // atan2 yields -pi to pi, so westward bearings come out negative: due west along the equator
    // gives -pi/2, which wraps to 3 pi/2.
    return WrapHeading(std::atan2(y, x));
}

double SurfaceDistance(double lat1, double lng1, double lat2, double lng2, double radius) {
    // Haversine: well conditioned for the short distances around a base.
    const double s1 = std::sin((lat2 - lat1) / 2.0);
    const double s2 = std::sin((lng2 - lng1) / 2.0);
    // A quarter turn along the equator gives a = 0.5, asin(sqrt(0.5)) = pi/4, and so a distance of
    // pi/2 times the radius. Squaring s2 makes a longitude difference across the date line work
    // unwrapped.
    const double a = s1 * s1 + std::cos(lat1) * std::cos(lat2) * s2 * s2;
    return 2.0 * radius * std::asin(std::fmin(1.0, std::sqrt(a)));
}

void Destination(double lat, double lng, double bearing, double distance, double radius,
                 double& latOut, double& lngOut) {
    // The distance becomes an angle at the sphere's centre, so the radius must not be zero. Inputs
    // are taken by value, which lets a caller pass the same variables as outputs.
    const double d = distance / radius;
    const double sinLat =
        std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(bearing);
    latOut = std::asin(std::fmax(-1.0, std::fmin(1.0, sinLat)));
    const double y = std::sin(bearing) * std::sin(d) * std::cos(lat);
    const double x = std::cos(d) - std::sin(lat) * sinLat;
    lngOut = WrapLongitude(lng + std::atan2(y, x));
}

double WrapLongitude(double lng) {
    if (lng >= -kPi && lng <= kPi) {
        return lng;
    }
    // Shifting by pi lets fmod work on a range starting at 0: 3 pi/2 becomes 5 pi/2, then pi/2,
    // and finally -pi/2.
    double wrapped = std::fmod(lng + kPi, 2.0 * kPi);
    if (wrapped < 0.0) {
        wrapped += 2.0 * kPi;
    }
    return wrapped - kPi;
}

double WrapHeading(double heading) {
    if (heading >= 0.0 && heading < 2.0 * kPi) {
        return heading;
    }
    double wrapped = std::fmod(heading, 2.0 * kPi);
    if (wrapped < 0.0) {
        wrapped += 2.0 * kPi;
    }
    // Adding 2 pi to a tiny negative remainder can round to exactly 2 pi, which the half-open
    // range excludes.
    return wrapped >= 2.0 * kPi ? 0.0 : wrapped;
}

}  // namespace zsim
