// The VESSEL interface of host/VesselAPI.h. Each VESSEL is owned by its world's vessel record and
// freed with it; every call looks its handle up again, and a handle passed in (a reference
// object, a docking port) is checked like any other, so a breach is reported with the method's
// name (sim/host/Contract.h).

#include <cmath>

// VesselAPI.h takes its types from OrbiterAPI.h without including it.
// clang-format off
#include "OrbiterAPI.h"
#include "VesselAPI.h"
// clang-format on
#include "sim/host/Frames.h"
#include "sim/host/World.h"

using zsim::World;

namespace {

// Resolves a handle to its vessel record in the current world, passing on the method's name for
// the report. The result is null when there is no current world or the lookup yields no vessel, so
// each caller tests it before use and has its own fallback value.
zsim::Vessel* Live(OBJHANDLE handle, const char* operation) {
    World* world = World::Current();
    return world != nullptr ? world->AsVessel(handle, operation) : nullptr;
}

// Handed out for the name of a vessel that no longer exists, so callers that print it get "".
char emptyName[1] = {'\0'};

}  // namespace

// The stand-in keeps the vessel's handle where the simulator keeps its own vessel object, and
// looks the vessel up again on every call.
VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel)
    : vessel(static_cast<::Vessel*>(hVessel)),
      flightmodel(static_cast<short>(fmodel)),
      version(0) {}

OBJHANDLE VESSEL::GetHandle() const {
    // The stored handle is returned only while it still resolves; otherwise the caller gets null.
    return Live(vessel, "VESSEL::GetHandle") != nullptr ? vessel : nullptr;
}

char* VESSEL::GetName() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetName");
    // The pointer leads into the record's own string, so the caller must not free it.
    return own != nullptr ? own->NameBuffer() : emptyName;
}

char* VESSEL::GetClassName() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetClassName");
    // Null has two causes here: the vessel is gone, or it has no class name. GetName differs in
    // giving an empty string.
    return own != nullptr ? own->ClassNameBuffer() : nullptr;
}

bool VESSEL::GetEnableFocus() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetEnableFocus");
    return own != nullptr && own->EnableFocus();
}

void VESSEL::GetStatusEx(void* status) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetStatusEx");
    auto* out = static_cast<VESSELSTATUS2*>(status);
    // The caller must set version to 2 before the call. With any other version the structure is
    // left untouched, as it is for a vessel that no longer resolves.
    if (own == nullptr || out == nullptr || out->version != 2) {
        return;
    }
    const World& world = own->GetWorld();
    const zsim::VesselState& state = own->State();
    const zsim::Body* ref = world.SurfaceRef(*own);
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    world.EquPos(*own, lng, lat, rad);

    out->rbody = const_cast<zsim::Body*>(ref);
    // Base and port are filled in together or not at all. A pad index the base does not have gives
    // a null base and port -1, though the status still says landed.
    const bool onPad = state.status == kFlightStatusLanded && state.base != nullptr &&
                       state.base->HasPad(state.pad);
    out->base = onPad ? const_cast<zsim::Base*>(state.base) : nullptr;
    out->port = onPad ? state.pad : -1;
    out->status = state.status;
    // The position is relative to the reference body; when there is none, the global position
    // stands in.
    out->rpos = ref != nullptr ? zsim::Sub(own->GlobalPos(), ref->Position()) : own->GlobalPos();
    // Velocity from heading, airspeed and vertical speed in the local horizon frame.
    const double sl = std::sin(lat);
    const double cl = std::cos(lat);
    const double sg = std::sin(lng);
    const double cg = std::cos(lng);
    // Unit vectors of the local horizon, with z as the polar axis. At latitude 0 and longitude 0,
    // north is (0, 0, 1), east is (0, 1, 0) and up is (1, 0, 0).
    const VECTOR3 north{-sl * cg, -sl * sg, cl};
    const VECTOR3 east{-sg, cg, 0.0};
    const VECTOR3 up{cl * cg, cl * sg, sl};
    // Heading runs clockwise from north, so its cosine gives the north part and its sine the east
    // part. At latitude and longitude 0, an airspeed of 100 heading due east with a climb of 5
    // gives an rvel of about (5, 100, 0).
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
    zsim::Vessel* own = Live(vessel, "VESSEL::GetGlobalPos");
    // The output is written in either case, so a failed lookup gives the origin and not leftover
    // data.
    pos = own != nullptr ? own->GlobalPos() : VECTOR3{0, 0, 0};
}

void VESSEL::GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetRelativePos");
    World* world = World::Current();
    // Both handles are looked up before either result is tested, so a bad reference is checked
    // even when the vessel itself is gone.
    const OrbiterObject* other =
        world != nullptr ? world->Object(hRef, "VESSEL::GetRelativePos") : nullptr;
    if (own == nullptr || other == nullptr) {
        pos = {0, 0, 0};
        return;
    }
    // Vessel minus reference: the vector points from the reference object to this vessel.
    pos = zsim::Sub(own->GlobalPos(), world->GlobalPos(*other));
}

OBJHANDLE VESSEL::GetEquPos(double& lng, double& lat, double& rad) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetEquPos");
    if (own == nullptr) {
        // All three outputs are zeroed before null is returned, so a caller that ignores the
        // result reads no uninitialised values.
        lng = 0.0;
        lat = 0.0;
        rad = 0.0;
        return nullptr;
    }
    // Handles are non-const pointers while the world returns a const body; the cast only bridges
    // the two types.
    return const_cast<zsim::Body*>(own->GetWorld().EquPos(*own, lng, lat, rad));
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetSurfaceRef");
    return own != nullptr ? const_cast<zsim::Body*>(own->GetWorld().SurfaceRef(*own)) : nullptr;
}

double VESSEL::GetAltitude() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetAltitude");
    return own != nullptr ? own->GetWorld().Altitude(*own) : 0.0;
}

double VESSEL::GetAirspeed() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetAirspeed");
    return own != nullptr ? own->State().airspeed : 0.0;
}

DWORD VESSEL::GetFlightStatus() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetFlightStatus");
    if (own == nullptr) {
        return 0;
    }
    const zsim::VesselState& state = own->State();
    // SetFlightStatus stores the docked flag apart from the status, so it is merged back in here.
    return static_cast<DWORD>(state.status | (state.docked ? kFlightStatusDocked : 0));
}

UINT VESSEL::DockCount() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::DockCount");
    return own != nullptr ? static_cast<UINT>(own->DockCount()) : 0;
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetDockHandle");
    // The comparison is unsigned and comes before the cast to int. An n of 4294967295 is rejected
    // here and never reaches DockAt as -1.
    if (own == nullptr || n >= static_cast<UINT>(own->DockCount())) {
        return nullptr;
    }
    return own->DockAt(static_cast<int>(n));
}

NAVHANDLE VESSEL::GetIDS(DOCKHANDLE hDock) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetIDS");
    const zsim::Dock* dock =
        own != nullptr ? own->GetWorld().AsDock(hDock, "VESSEL::GetIDS") : nullptr;
    // Only this vessel's own ports answer.
    return dock != nullptr && dock->vessel == own ? dock->ids : nullptr;
}

NAVHANDLE VESSEL::GetTransponder() const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetTransponder");
    return own != nullptr ? own->Transponder() : nullptr;
}

NAVHANDLE VESSEL::GetNavSource(DWORD n) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetNavSource");
    if (own == nullptr || n >= static_cast<DWORD>(own->NavReceiverCount())) {
        return nullptr;
    }
    // The receiver index is known to be valid by now; the world works out which transmitter it
    // picks up.
    return own->GetWorld().NavSource(*own, static_cast<int>(n));
}

float VESSEL::GetNavRecvFreq(DWORD n) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::GetNavRecvFreq");
    if (own == nullptr || n >= static_cast<DWORD>(own->NavReceiverCount())) {
        // Zero stands for a missing receiver or vessel.
        return 0.0f;
    }
    return static_cast<float>(zsim::MHzFromChannel(own->NavChannel(static_cast<int>(n))));
}

bool VESSEL::SetNavRecv(DWORD n, DWORD ch) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::SetNavRecv");
    // Receiver and channel are tested while still unsigned, so a huge value cannot turn negative
    // in the casts below. SetNavChannel then stores the channel and emits the signal. The method
    // can be const because it changes the vessel record and not this interface object.
    if (own == nullptr || n >= static_cast<DWORD>(own->NavReceiverCount()) ||
        ch >= static_cast<DWORD>(zsim::kNavChannelCount)) {
        return false;
    }
    return own->SetNavChannel(static_cast<int>(n), static_cast<int>(ch));
}

bool VESSEL::SetTransponderChannel(DWORD ch) const {
    zsim::Vessel* own = Live(vessel, "VESSEL::SetTransponderChannel");
    if (own == nullptr || ch >= static_cast<DWORD>(zsim::kNavChannelCount)) {
        return false;
    }
    // Still false when the vessel has no transponder or the transponder refuses the channel.
    return own->SetTransponderChannel(static_cast<int>(ch));
}
