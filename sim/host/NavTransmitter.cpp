/*
 * Converts between navigation frequencies and channel numbers, and answers where a transmitter is
 * and whether a point can receive it. The attach methods only store borrowed pointers to a
 * carrier. GlobalPos asks that carrier afresh on each call and InRange builds on it, so the
 * carrier must outlive its use here.
 */
#include "sim/host/NavTransmitter.h"

#include <cmath>
#include <cstdio>

#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Frames.h"
#include "sim/host/Vessel.h"

namespace zsim {

int ChannelFromMHz(double mhz) {
    const double channel = std::round((mhz - 108.0) / 0.05);
    // The test is negated so that NaN also gives -1. 108.07 MHz yields 1.4 and rounds to channel
    // 1, while 140.00 yields 640 and is refused.
    if (!(channel >= 0.0 && channel < kNavChannelCount)) {
        return -1;
    }
    return static_cast<int>(channel);
}

double MHzFromChannel(int channel) {
    return 108.0 + 0.05 * channel;
}

NavTransmitter::NavTransmitter(NavKind kind, int channel, double range)
    : kind_(kind), channel_(channel), range_(range) {}

bool NavTransmitter::SetChannel(int channel) {
    if (channel < 0 || channel >= kNavChannelCount) {
        return false;
    }
    channel_ = channel;
    return true;
}

void NavTransmitter::AttachToPad(const Base* base, int pad) {
    base_ = base;
    pad_ = pad;
}

void NavTransmitter::AttachToVessel(const Vessel* vessel) {
    vessel_ = vessel;
}

void NavTransmitter::AttachToSurface(const Body* body, double lat, double lng) {
    body_ = body;
    lat_ = lat;
    lng_ = lng;
}

// Carriers are tried in the order pad, vessel, surface; with none attached the result is the
// origin.
VECTOR3 NavTransmitter::GlobalPos() const {
    if (base_ != nullptr) {
        return base_->PadGlobalPos(pad_);
    }
    if (vessel_ != nullptr) {
        return vessel_->GlobalPos();
    }
    if (body_ != nullptr) {
        return body_->GlobalFromEqu(lat_, lng_, body_->Radius());
    }
    return {0, 0, 0};
}

bool NavTransmitter::InRange(const VECTOR3& gpos) const {
    return Distance(GlobalPos(), gpos) <= range_;
}

std::string NavTransmitter::Describe() const {
    char text[128];
    switch (kind_) {
        case NavKind::Ils:
            // Pads are stored from 0 and shown from 1; a missing carrier prints as a question
            // mark.
            std::snprintf(text, sizeof text, "ILS %s pad %d",
                          base_ != nullptr ? base_->Name().c_str() : "?", pad_ + 1);
            break;
        case NavKind::Transponder:
            std::snprintf(text, sizeof text, "XPDR %s",
                          vessel_ != nullptr ? vessel_->Name().c_str() : "?");
            break;
        case NavKind::Ids:
            std::snprintf(text, sizeof text, "IDS %s",
                          vessel_ != nullptr ? vessel_->Name().c_str() : "?");
            break;
        case NavKind::Beacon:
            std::snprintf(text, sizeof text, "Beacon %s",
                          body_ != nullptr ? body_->Name().c_str() : "?");
            break;
    }
    return text;
}

}  // namespace zsim
