// The VESSEL interface of host/VESSEL.h. Each VESSEL is owned by its world's vessel record and
// freed with it; every call looks its handle up again, and a handle passed in (a reference
// object, a docking port) is checked like any other, so a breach is reported with the method's
// name (sim/host/Contract.h).

#include <cmath>

#include "host/VESSEL.h"
#include "sim/host/Frames.h"
#include "sim/host/World.h"

using zsim::Vessel;
using zsim::World;

namespace {

Vessel* Live(OBJHANDLE handle, const char* operation) {
    World* world = World::Current();
    return world != nullptr ? world->AsVessel(handle, operation) : nullptr;
}

// Handed out for the name of a vessel that no longer exists, so callers that print it get "".
char emptyName[1] = {'\0'};

}  // namespace

VESSEL::VESSEL(OBJHANDLE hVessel) : handle_(hVessel) {}
VESSEL::~VESSEL() = default;

OBJHANDLE VESSEL::GetHandle() const {
    return Live(handle_, "VESSEL::GetHandle") != nullptr ? handle_ : nullptr;
}

char* VESSEL::GetName() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetName");
    return vessel != nullptr ? vessel->NameBuffer() : emptyName;
}

char* VESSEL::GetClassName() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetClassName");
    return vessel != nullptr ? vessel->ClassNameBuffer() : nullptr;
}

bool VESSEL::GetEnableFocus() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetEnableFocus");
    return vessel != nullptr && vessel->EnableFocus();
}

void VESSEL::GetStatusEx(void* status) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetStatusEx");
    auto* out = static_cast<VESSELSTATUS2*>(status);
    if (vessel == nullptr || out == nullptr || out->version != 2) {
        return;
    }
    const World& world = vessel->GetWorld();
    const zsim::VesselState& state = vessel->State();
    const zsim::Body* ref = world.SurfaceRef(*vessel);
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    world.EquPos(*vessel, lng, lat, rad);

    out->rbody = const_cast<zsim::Body*>(ref);
    const bool onPad = state.status == FLIGHTSTATUS_LANDED && state.base != nullptr &&
                       state.base->HasPad(state.pad);
    out->base = onPad ? const_cast<zsim::Base*>(state.base) : nullptr;
    out->port = onPad ? state.pad : -1;
    out->status = state.status;
    out->rpos =
        ref != nullptr ? zsim::Sub(vessel->GlobalPos(), ref->Position()) : vessel->GlobalPos();
    // Velocity from heading, airspeed and vertical speed in the local horizon frame.
    const double sl = std::sin(lat);
    const double cl = std::cos(lat);
    const double sg = std::sin(lng);
    const double cg = std::cos(lng);
    const VECTOR3 north{-sl * cg, -sl * sg, cl};
    const VECTOR3 east{-sg, cg, 0.0};
    const VECTOR3 up{cl * cg, cl * sg, sl};
    const double vn = state.airspeed * std::cos(state.heading);
    const double ve = state.airspeed * std::sin(state.heading);
    const double vu = state.verticalSpeed;
    out->rvel = {vn * north.x + ve * east.x + vu * up.x, vn * north.y + ve * east.y + vu * up.y,
                 vn * north.z + ve * east.z + vu * up.z};
    out->surf_lng = lng;
    out->surf_lat = lat;
    out->surf_hdg = state.heading;
}

void VESSEL::GetGlobalPos(VECTOR3& pos) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetGlobalPos");
    pos = vessel != nullptr ? vessel->GlobalPos() : VECTOR3{0, 0, 0};
}

void VESSEL::GetRelativePos(OBJHANDLE ref, VECTOR3& pos) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetRelativePos");
    World* world = World::Current();
    const OrbiterObject* other =
        world != nullptr ? world->Object(ref, "VESSEL::GetRelativePos") : nullptr;
    if (vessel == nullptr || other == nullptr) {
        pos = {0, 0, 0};
        return;
    }
    pos = zsim::Sub(vessel->GlobalPos(), world->GlobalPos(*other));
}

OBJHANDLE VESSEL::GetEquPos(double& lng, double& lat, double& rad) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetEquPos");
    if (vessel == nullptr) {
        lng = 0.0;
        lat = 0.0;
        rad = 0.0;
        return nullptr;
    }
    return const_cast<zsim::Body*>(vessel->GetWorld().EquPos(*vessel, lng, lat, rad));
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetSurfaceRef");
    return vessel != nullptr ? const_cast<zsim::Body*>(vessel->GetWorld().SurfaceRef(*vessel))
                             : nullptr;
}

double VESSEL::GetAltitude() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetAltitude");
    return vessel != nullptr ? vessel->GetWorld().Altitude(*vessel) : 0.0;
}

double VESSEL::GetAirspeed() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetAirspeed");
    return vessel != nullptr ? vessel->State().airspeed : 0.0;
}

int VESSEL::GetFlightStatus() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetFlightStatus");
    if (vessel == nullptr) {
        return 0;
    }
    const zsim::VesselState& state = vessel->State();
    return state.status | (state.docked ? kFlightStatusDocked : 0);
}

UINT VESSEL::DockCount() const {
    Vessel* vessel = Live(handle_, "VESSEL::DockCount");
    return vessel != nullptr ? static_cast<UINT>(vessel->DockCount()) : 0;
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetDockHandle");
    if (vessel == nullptr || n >= static_cast<UINT>(vessel->DockCount())) {
        return nullptr;
    }
    return vessel->DockAt(static_cast<int>(n));
}

NAVHANDLE VESSEL::GetIDS(DOCKHANDLE hDock) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetIDS");
    const zsim::Dock* dock =
        vessel != nullptr ? vessel->GetWorld().AsDock(hDock, "VESSEL::GetIDS") : nullptr;
    // Only this vessel's own ports answer.
    return dock != nullptr && dock->vessel == vessel ? dock->ids : nullptr;
}

NAVHANDLE VESSEL::GetTransponder() const {
    Vessel* vessel = Live(handle_, "VESSEL::GetTransponder");
    return vessel != nullptr ? vessel->Transponder() : nullptr;
}

NAVHANDLE VESSEL::GetNavSource(DWORD n) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetNavSource");
    if (vessel == nullptr || n >= static_cast<DWORD>(vessel->NavReceiverCount())) {
        return nullptr;
    }
    return vessel->GetWorld().NavSource(*vessel, static_cast<int>(n));
}

float VESSEL::GetNavRecvFreq(DWORD n) const {
    Vessel* vessel = Live(handle_, "VESSEL::GetNavRecvFreq");
    if (vessel == nullptr || n >= static_cast<DWORD>(vessel->NavReceiverCount())) {
        return 0.0f;
    }
    return static_cast<float>(zsim::MHzFromChannel(vessel->NavChannel(static_cast<int>(n))));
}

bool VESSEL::SetNavRecv(DWORD n, DWORD ch) {
    Vessel* vessel = Live(handle_, "VESSEL::SetNavRecv");
    if (vessel == nullptr || n >= static_cast<DWORD>(vessel->NavReceiverCount()) ||
        ch >= static_cast<DWORD>(zsim::kNavChannelCount)) {
        return false;
    }
    return vessel->SetNavChannel(static_cast<int>(n), static_cast<int>(ch));
}

bool VESSEL::SetTransponderChannel(DWORD ch) {
    Vessel* vessel = Live(handle_, "VESSEL::SetTransponderChannel");
    if (vessel == nullptr || ch >= static_cast<DWORD>(zsim::kNavChannelCount)) {
        return false;
    }
    return vessel->SetTransponderChannel(static_cast<int>(ch));
}
