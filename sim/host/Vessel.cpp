/*
 * Holds one vessel's state and answers queries from it. Changes of position drop the cached global
 * position, which GlobalPos works out again on the next read. Landing and lift-off write their
 * state first and call SetFlightStatus last, so listeners to the world's signal find the new
 * position, base and pad in place. Tuning likewise stores the channel before it is announced.
 */
#include "sim/host/Vessel.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/Frames.h"
#include "sim/host/NavTransmitter.h"
#include "sim/host/World.h"

namespace zsim {

Vessel::Vessel(World& world, std::string name, std::optional<std::string> className,
               bool enableFocus)
    : OrbiterObject(OBJTP_VESSEL),
      world_(&world),
      name_(std::move(name)),
      className_(std::move(className)),
      enableFocus_(enableFocus) {
    displays_[0] = std::make_unique<Display>(world, *this, 0);
    displays_[1] = std::make_unique<Display>(world, *this, 1);
    interface_ = std::make_unique<VESSEL>(this);
}

// Defined here because the header only forward-declares Display and VESSEL, and the unique_ptr
// members need the complete types to delete them.
Vessel::~Vessel() = default;

void Vessel::SetPosition(const Body& body, double lat, double lng, double alt) {
    state_.body = &body;
    state_.lat = lat;
    state_.lng = WrapLongitude(lng);
    state_.alt = alt;
    Moved();
}

void Vessel::SetHeading(double heading) {
    state_.heading = WrapHeading(heading);
}

void Vessel::LandOnPad(const Base& base, int pad) {
    const Pad& where = base.PadAt(pad);
    SetPosition(base.GetBody(), where.lat, where.lng, 0.0);
    state_.airspeed = 0.0;
    state_.verticalSpeed = 0.0;
    state_.base = &base;
    state_.pad = pad;
    // A vessel that was already landed gets no status signal here, even when it moves to another
    // pad.
    SetFlightStatus(kFlightStatusLanded);
}

void Vessel::LandHere() {
    state_.alt = 0.0;
    state_.airspeed = 0.0;
    state_.verticalSpeed = 0.0;
    state_.base = nullptr;
    state_.pad = -1;
    Moved();
    SetFlightStatus(kFlightStatusLanded);
}

void Vessel::LiftOff(double alt) {
    state_.base = nullptr;
    state_.pad = -1;
    state_.alt = alt;
    Moved();
    SetFlightStatus(kFlightStatusInFlight);
}

void Vessel::SetFlightStatus(int status) {
    const int old = state_.status;
    // The flags as the host reports them: the landed one is the state, the docked one is kept
    // beside it (the stand-in docks no vessels; a test may say that one is docked).
    state_.docked = (status & kFlightStatusDocked) != 0;
    // Without the docked bit, the comparison below sees only the landed state, so a change of
    // docking alone emits nothing. LandOnPad, LandHere and LiftOff pass no docked flag and so
    // clear it.
    status &= ~kFlightStatusDocked;
    state_.status = status;
    if (status != kFlightStatusLanded) {
        state_.base = nullptr;
        state_.pad = -1;
    }
    if (old != status) {
        world_->flightStatusChanged.Emit(*this, old, status);
    }
}

const VECTOR3& Vessel::GlobalPos() const {
    if (!gposValid_) {
        // With no body there is no radius to add, and alt alone is passed as the distance.
        gpos_ = state_.body != nullptr
                    ? state_.body->GlobalFromEqu(state_.lat, state_.lng,
                                                 state_.body->Radius() + state_.alt)
                    : EquToLocal(state_.lat, state_.lng, state_.alt);
        gposValid_ = true;
    }
    return gpos_;
}

void Vessel::SetNavReceiverCount(int count) {
    // A negative count becomes zero. Every receiver starts again on channel 0, without a navTuned
    // signal.
    navChannels_.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
}

int Vessel::NavChannel(int receiver) const {
    if (receiver < 0 || receiver >= NavReceiverCount()) {
        return -1;
    }
    return navChannels_[static_cast<std::size_t>(receiver)];
}

bool Vessel::SetNavChannel(int receiver, int channel) {
    if (receiver < 0 || receiver >= NavReceiverCount() || channel < 0 ||
        channel >= kNavChannelCount) {
        return false;
    }
    navChannels_[static_cast<std::size_t>(receiver)] = channel;
    // Emitted for every accepted call, even when the receiver was already on that channel.
    world_->navTuned.Emit(*this, receiver, channel);
    return true;
}

bool Vessel::SetTransponderChannel(int channel) {
    // The transponder itself decides whether the channel is acceptable; a refusal leaves the
    // signal unsent.
    if (transponder_ == nullptr || !transponder_->SetChannel(channel)) {
        return false;
    }
    world_->transponderTuned.Emit(*this, channel);
    return true;
}

Dock* Vessel::DockAt(int index) const {
    if (index < 0 || index >= DockCount()) {
        return nullptr;
    }
    return docks_[static_cast<std::size_t>(index)].get();
}

Dock& Vessel::AddDock() {
    // Each dock has its own allocation, so pointers from DockAt stay valid when the vector grows.
    auto dock = std::make_unique<Dock>();
    dock->vessel = this;
    docks_.push_back(std::move(dock));
    return *docks_.back();
}

Display& Vessel::GetDisplay(int index) const {
    // Any index other than 1 gives the left display, so the result is always a real one.
    return *displays_[index == 1 ? 1 : 0];
}

}  // namespace zsim
