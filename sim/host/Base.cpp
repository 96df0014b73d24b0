/*
 * Places a base and its landing pads on a body: offsets in metres become latitude and longitude,
 * and those become global positions at the body's mean radius.
 */
#include "sim/host/Base.h"

#include <cmath>

#include "sim/geometry/Geometry.h"
#include "sim/host/Body.h"

namespace zsim {

Base::Base(Body& body, std::string name, double lat, double lng)
    : OrbiterObject(OBJTP_SURFBASE),
      body_(&body),
      name_(std::move(name)),
      lat_(lat),
      lng_(lng),
      globalPos_(body.GlobalFromEqu(lat, lng, body.Radius())) {}

double Base::Radius() const {
    return body_->Radius();
}

int Base::AddPad(double lat, double lng) {
    Pad pad;
    pad.lat = lat;
    pad.lng = lng;
    // Pads are only appended, so an index stays valid, but a reference from PadAt may dangle after
    // this.
    pads_.push_back(pad);
    return PadCount() - 1;
}

void Base::PadOffset(double north, double east, double& lat, double& lng) const {
    const SurfacePoint pad = Offset({lat_, lng_}, north, east, Radius());
    lat = pad.lat;
    lng = pad.lng;
}

VECTOR3 Base::PadGlobalPos(int index) const {
    // An unknown index yields the base's reference point instead of letting PadAt throw.
    if (!HasPad(index)) {
        return GlobalPos();
    }
    const Pad& pad = PadAt(index);
    return body_->GlobalFromEqu(pad.lat, pad.lng, Radius());
}

}  // namespace zsim
