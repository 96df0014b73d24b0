// The stand-in simulator's world: bodies, bases, vessels, navigation transmitters, annotations,
// registered display modes, simulation time and the random numbers modules draw.
//
// Sections: current world; building; lookups and handle checks; time and chance; geometry
// queries; display modes; annotations; focus; calling context; signals.
//
// The host's C operations (oapi*, VESSEL, MFD, Gdi) answer from the current world. Only one world
// is current at a time; with none, every operation answers null, zero or false. The world owns
// every object it hands out a handle for, and is as strict about them as the simulator: a vessel
// removed is freed at once with its VESSEL interface, docks and transmitters, and when its session
// ends (EndSession) every object goes. A module that uses a handle of a freed object is reported
// (sim/host/Contract.h); one that follows a kept VESSEL* reads freed memory, which AddressSanitizer
// reports.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "OrbiterAPI.h"
#include "WinApi.h"
#include "sim/host/Annotation.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/NavTransmitter.h"
#include "sim/host/Signal.h"
#include "sim/host/Vessel.h"

class MFD;

namespace zsim {

class Display;
class DrawingSurface;

struct ModeRegistration {
    int id = 0;
    std::string name;
    DWORD key = 0;
    void* context = nullptr;  // the mode's own, from MFDMODESPECEX
    decltype(MFDMODESPECEX::msgproc) msgproc = nullptr;
    const void* owner = nullptr;  // the plug-in that registered it, null when registered directly
};

// Ranges the world gives transmitters it creates, metres.
struct NavRanges {
    double ils = 30000.0;
    double transponder = 100000.0;
    double ids = 20000.0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- current world ---------------------------------------------------------------------
    static World* Current();
    void MakeCurrent();
    bool IsCurrent() const { return Current() == this; }

    // ---- building (angles in radians) ------------------------------------------------------
    Body& AddBody(std::string name, double radius, const VECTOR3& position = {0, 0, 0});
    Base& AddBase(Body& body, std::string name, double lat, double lng);
    // Adds a pad; a landing transmitter is created when ilsMHz is above 0.
    int AddPad(Base& base, double lat, double lng, double ilsMHz = 0.0);
    int AddPadOffset(Base& base, double north, double east, double ilsMHz = 0.0);
    Vessel& AddVessel(std::string name, std::optional<std::string> className = std::nullopt,
                      bool enableFocus = true);
    // Removes a vessel from the world and frees it: its displays are closed, then the vessel,
    // its VESSEL interface, docks and transmitters are destroyed. The modules must have let go
    // of it before (Simulation::RemoveVessel tells them first).
    void RemoveVessel(Vessel& vessel);
    // The end of the world's session: every object it made (vessels, bases, bodies,
    // transmitters, annotations) is freed and every handle stops answering. Displays must be
    // closed first; the registered display modes stay (AdoptModes moves them on).
    void EndSession();
    NavTransmitter& AddTransponder(Vessel& vessel, double mhz);
    Dock& AddDock(Vessel& vessel, double idsMHz = 0.0);
    NavTransmitter& AddBeacon(const Body& body, double lat, double lng, double mhz, double range);
    NavRanges& Ranges() { return ranges_; }

    // ---- lookups and handle checks ---------------------------------------------------------
    const std::vector<Body*>& Bodies() const { return bodyList_; }
    const std::vector<Vessel*>& Vessels() const { return vesselList_; }
    const std::vector<NavTransmitter*>& Transmitters() const { return navList_; }
    Body* FindBody(std::string_view name) const;
    Base* FindBase(std::string_view name) const;  // on any body
    Vessel* FindVessel(std::string_view name) const;
    int IndexOf(const Vessel& vessel) const;  // -1 when not in the world

    // Each answers null for a null handle or one that is not live in this world (a live one of
    // another type, too). With `operation` set, the caller is a host operation serving a module:
    // a handle that is neither null nor live is then reported as a breach of the host contract
    // (sim/host/Contract.h) naming that operation.
    OrbiterObject* Object(OBJHANDLE handle, const char* operation = nullptr) const;
    Body* AsBody(OBJHANDLE handle, const char* operation = nullptr) const;
    Base* AsBase(OBJHANDLE handle, const char* operation = nullptr) const;
    Vessel* AsVessel(OBJHANDLE handle, const char* operation = nullptr) const;
    NavTransmitter* AsNav(NAVHANDLE handle, const char* operation = nullptr) const;
    Dock* AsDock(DOCKHANDLE handle, const char* operation = nullptr) const;
    // A deleted annotation is not live.
    Annotation* AsAnnotation(NOTEHANDLE handle, const char* operation = nullptr) const;
    DrawingSurface* AsSurface(HDC hdc, const char* operation = nullptr) const;
    // The display an MFD object is shown on, or null.
    Display* DisplayOf(const MFD* mfd) const;

    // ---- time and chance -------------------------------------------------------------------
    double SimTime() const { return simTime_; }
    void SetSimTime(double t) { simTime_ = t; }
    // The time oapiGetSimTime answers. The simulator moves its clock on only once a step is over:
    // while the step's pre-step and post-step callbacks run it still answers the step's start,
    // though the post-step is passed the step's end and sees the vessels there.
    double ApiSimTime() const { return stepStart_ ? *stepStart_ : simTime_; }
    void SetStepStart(std::optional<double> start) { stepStart_ = start; }
    void Seed(std::uint64_t seed);
    // Uniform in [0, 1): the top 53 bits of a 64-bit Mersenne Twister draw, so the same seed gives
    // the same sequence with every compiler and library.
    double Rand();

    // ---- geometry queries ------------------------------------------------------------------
    VECTOR3 GlobalPos(const OrbiterObject& object) const;
    // The body nearest to the vessel's position (by distance to its centre).
    const Body* SurfaceRef(const Vessel& vessel) const;
    // Longitude, latitude (radians) and radius (metres) in the frame of the surface reference.
    const Body* EquPos(const Vessel& vessel, double& lng, double& lat, double& rad) const;
    double Altitude(const Vessel& vessel) const;
    int PadStatus(const Base& base, int pad) const;
    // The vessel landed on a pad, or null; the last one in vessel order when several are.
    const Vessel* PadOccupant(const Base& base, int pad) const;
    // The transmitter a vessel's NAV receiver picks up: the nearest one on the receiver's
    // channel that is in range, or null.
    NavTransmitter* NavSource(const Vessel& vessel, int receiver) const;

    // ---- display modes ---------------------------------------------------------------------
    int RegisterMode(const MFDMODESPECEX& spec, const void* owner);
    bool UnregisterMode(int id);
    // Drops every mode a plug-in registered (used when a plug-in is released without doing so).
    void UnregisterModesOf(const void* owner);
    const ModeRegistration* FindMode(std::string_view name) const;
    const ModeRegistration* FindModeByKey(DWORD key) const;
    const ModeRegistration* FindMode(int id) const;
    const std::vector<ModeRegistration>& Modes() const { return modes_; }
    // A new session's world takes over the modes the loaded modules registered in the previous
    // one, with their identifiers (the modules keep them to unregister the modes at the end).
    // The previous world is left without modes; its displays must be closed already.
    void AdoptModes(World& previous);

    // ---- annotations -----------------------------------------------------------------------
    Annotation& CreateAnnotation(bool exclusive, double size, const VECTOR3& colour);
    bool DeleteAnnotation(Annotation& note);
    void SetAnnotationText(Annotation& note, const char* text);
    // Every annotation of this session, deleted ones included, in creation order.
    const std::vector<std::unique_ptr<Annotation>>& Annotations() const { return notes_; }
    // Texts of the live annotations a vessel owns, in creation order, joined (usually one).
    std::string AnnotationTextOf(const Vessel& vessel) const;
    // The same into `text`, whose buffer is reused (a reader that asks every look allocates
    // nothing while the text fits).
    void AnnotationTextOf(const Vessel& vessel, std::string& text) const;

    // ---- focus -----------------------------------------------------------------------------
    Vessel* Focus() const { return focus_; }
    // Records the focus vessel; the simulation tells the modules (Simulation::SetFocus).
    void SetFocusRecord(Vessel* vessel) { focus_ = vessel; }

    // ---- calling context -------------------------------------------------------------------
    // While the host calls into a module on behalf of a vessel (opening one of its displays,
    // passing it a key), annotations created are recorded as that vessel's.
    class VesselContext {
    public:
        VesselContext(World& world, const Vessel* vessel);
        ~VesselContext();
        VesselContext(const VesselContext&) = delete;
        VesselContext& operator=(const VesselContext&) = delete;

    private:
        World& world_;
        const Vessel* previous_;
    };
    const Vessel* ContextVessel() const { return contextVessel_; }
    // The plug-in whose callback is running (set by the plug-in host); modes registered then
    // are recorded as that plug-in's.
    void SetCallingPlugin(const void* plugin) { callingPlugin_ = plugin; }
    const void* CallingPlugin() const { return callingPlugin_; }

    // Display bookkeeping for the MFD base class (see Display).
    void SetOpeningDisplay(Display* display) { openingDisplay_ = display; }
    Display* OpeningDisplay() const { return openingDisplay_; }
    void BindMFD(const MFD* mfd, Display* display);
    void UnbindMFD(const MFD* mfd);
    void RegisterSurface(DrawingSurface* surface);
    void UnregisterSurface(DrawingSurface* surface);
    void RegisterDock(Dock* dock);

    // ---- signals ---------------------------------------------------------------------------
    Signal<const Annotation&> annotationTextChanged;
    // receiver index and new channel
    Signal<const Vessel&, int, int> navTuned;
    Signal<const Vessel&, int> transponderTuned;
    // old and new flight status
    Signal<const Vessel&, int, int> flightStatusChanged;

private:
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<std::unique_ptr<Base>> bases_;
    std::vector<std::unique_ptr<Vessel>> vessels_;
    std::vector<std::unique_ptr<NavTransmitter>> navs_;
    std::vector<std::unique_ptr<Annotation>> notes_;
    std::vector<Body*> bodyList_;
    std::vector<Vessel*> vesselList_;
    std::vector<NavTransmitter*> navList_;
    std::vector<ModeRegistration> modes_;
    int nextModeId_ = 1;

    std::unordered_set<const OrbiterObject*> liveObjects_;
    // The modules ask about the same vessels and bases step after step: a handle found live is
    // remembered in a small direct-mapped cache in front of the set, and removing an object
    // clears its slot, so the cache never answers for a handle the set would refuse.
    static constexpr int kObjectCacheBits = 12;
    static std::size_t ObjectCacheSlot(const void* handle) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kObjectCacheBits));
    }
    mutable std::vector<const OrbiterObject*> objectCache_ =
        std::vector<const OrbiterObject*>(std::size_t{1} << kObjectCacheBits, nullptr);
    std::unordered_set<const OrbiterNav*> liveNavs_;
    std::unordered_set<const OrbiterDock*> liveDocks_;
    std::unordered_set<const HDC__*> liveSurfaces_;
    // A redraw makes its drawing calls one after the other on one device context: the last one
    // found live is remembered, and unregistering it forgets it, so it never answers for a
    // surface the set would refuse.
    mutable const HDC__* lastSurface_ = nullptr;
    // Every annotation ever made (they stay in notes_ after deletion, marked deleted), so a
    // handle check is one look-up: the modules set their annotation's text on every step.
    std::unordered_map<const OrbiterNote*, Annotation*> noteIndex_;
    // The live annotations each vessel owns are kept on the vessel (Vessel::Notes): a vessel's
    // text is asked for on every look of its pilot, and a crowd's annotations are many. A
    // deleted annotation leaves its owner's list; a deleted vessel's list goes with it. Each
    // change to a vessel's list or texts stamps it with the next of these.
    std::uint64_t noteChanges_ = 0;
    void NotesChanged(const Vessel& owner) { owner.notesVersion_ = ++noteChanges_; }
    std::unordered_map<const MFD*, Display*> mfdDisplays_;

    NavRanges ranges_;
    double simTime_ = 0.0;
    std::optional<double> stepStart_;  // while a step's callbacks run
    std::mt19937_64 random_;
    Vessel* focus_ = nullptr;
    const Vessel* contextVessel_ = nullptr;
    Display* openingDisplay_ = nullptr;
    const void* callingPlugin_ = nullptr;

    NavTransmitter& AddNav(NavKind kind, int channel, double range);
    // Takes the transmitter out of the world and frees it.
    void RemoveNav(NavTransmitter* nav);
    void ForgetCached(const void* handle) const;
};

}  // namespace zsim
