#include "library/util/Geometry.h"

#include <cmath>

namespace {
// Slightly less than 2 pi; kept as written so that headings match the controllers' texts.
constexpr double kFullTurn = 6.28318530717958;
}  // namespace

double GetHeading(double lat1, double lng1, double /*rad1*/, double lat2, double lng2,
                  double /*rad2*/) {
    double d = lng1 - lng2;
    double h = -std::atan2(
        std::cos(lat2) * std::sin(d),
        std::sin(lat2) * std::cos(lat1) - std::cos(d) * std::cos(lat2) * std::sin(lat1));
    if (h < 0) {
        h += kFullTurn;
    }
    return h;
}

double GetSurfaceDistance(double lat1, double lng1, double rad1, double lat2, double lng2,
                          double rad2) {
    double sinLat = std::sin((lat2 - lat1) / 2);
    double sinLng = std::sin((lng2 - lng1) / 2);
    double a = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLng * sinLng;
    double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return c * (rad1 + rad2) / 2;
}
