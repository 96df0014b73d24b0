/*
 * Vector arithmetic and the two-way conversion between latitude, longitude and radius and a
 * Cartesian offset; the distance and the inverse conversion both rest on Length.
 */
#include "sim/host/Frames.h"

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
    // A zero offset has no direction, so both angles become 0 and the division below is avoided.
    if (radius <= 0.0) {
        lat = 0.0;
        lng = 0.0;
        return;
    }
    // Rounding can push the ratio just past 1, where asin gives NaN.
    lat = std::asin(std::fmax(-1.0, std::fmin(1.0, local.z / radius)));
    lng = std::atan2(local.y, local.x);
}

}  // namespace zsim
