// Great-circle bearing and distance on a spherical body.
#include "library/util/Geometry.h"

#include <cmath>

namespace {
// Slightly less than 2 pi; kept as written so that headings match the controllers' texts.
constexpr double kFullTurn = 6.28318530717958;
}  // namespace

double GetHeading(double lat1, double lng1, double /*radius1*/, double lat2, double lng2,
                  double /*radius2*/) {
    double d = lng1 - lng2;
    // With d measured from point 2 to point 1, atan2 yields the angle counter-clockwise from
    // north, and the minus turns it clockwise. From (0, 0) to a point a quarter turn east, d is
    // -pi/2, atan2(-1, 0) is -pi/2 and h is pi/2.
    double h = -std::atan2(
        std::cos(lat2) * std::sin(d),
        std::sin(lat2) * std::cos(lat1) - std::cos(d) * std::cos(lat2) * std::sin(lat1));
    // atan2 covers -pi to pi, so westerly headings arrive negative: due west is -pi/2 and becomes
    // about 4.712.
    if (h < 0) {
        h += kFullTurn;
    }
    return h;
}

double GetSurfaceDistance(double lat1, double lng1, double radius1, double lat2, double lng2,
                          double radius2) {
    return GetSurfaceDistance(SurfacePoint(lat1, lng1, radius1), lat2, lng2, radius2);
}

SurfacePoint::SurfacePoint(double lat, double lng, double rad)
    : lat(lat), lng(lng), rad(rad), cosLat(std::cos(lat)) {}

double GetSurfaceDistance(const SurfacePoint& from, double lat2, double lng2, double radius2) {
    return GetSurfaceDistance(from, SurfacePoint(lat2, lng2, radius2));
}

double GetSurfaceDistance(const SurfacePoint& from, const SurfacePoint& to) {
    double sinLat = std::sin((to.lat - from.lat) / 2);
    double sinLng = std::sin((to.lng - from.lng) / 2);
    double a = sinLat * sinLat + from.cosLat * to.cosLat * sinLng * sinLng;
    // c is the central angle in radians: two equator points 90 degrees apart give a = 0.5 and c =
    // pi/2.
    double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return c * (from.rad + to.rad) / 2;
}
