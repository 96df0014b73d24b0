/*
 * Gives points on a body their global position by adding their offset in its equatorial frame to
 * its position.
 */
#include "sim/host/Body.h"

#include "sim/host/Frames.h"

namespace zsim {

Body::Body(std::string name, double radius, const VECTOR3& position)
    : OrbiterObject(OBJTP_PLANET), name_(std::move(name)), radius_(radius), position_(position) {}

VECTOR3 Body::GlobalFromEqu(double lat, double lng, double radius) const {
    return Add(position_, EquToLocal(lat, lng, radius));
}

}  // namespace zsim
