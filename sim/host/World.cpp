/*
 * Builds the world's objects and keeps three views of them in step: owning vectors, raw pointer
 * lists for iterating, and sets of live pointers that decide whether a module's handle still
 * answers. Building methods create the object under its owner first and then enter it in the lists
 * and sets; removal takes it out of those before freeing it. The As... conversions check a
 * handle's address against the live sets before anything reads through it. Geometry queries, mode
 * registrations and annotations work on the same lists, and a change to a vessel's annotations
 * stamps that vessel before the signal goes out.
 */
#include "sim/host/World.h"

#include <algorithm>
#include <cmath>

#include "sim/host/Contract.h"
#include "sim/host/Display.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/Frames.h"

namespace zsim {

namespace {
// Not an owner. MakeCurrent replaces it, and a world's destructor clears it only if it still names
// that world, so destroying an older world leaves a newer current one in place.
World* current = nullptr;
constexpr std::uint64_t kDefaultSeed = 1;
}  // namespace

// The fixed seed makes each new world draw the same random sequence until Seed is called.
World::World() : random_(kDefaultSeed) {}

World::~World() {
    // Displays close (destroying their mode objects) while the world can still answer the MFD
    // base class; the vessels go before the bodies and bases they refer to.
    for (Vessel* vessel : vesselList_) {
        vessel->GetDisplay(0).Close();
        vessel->GetDisplay(1).Close();
    }
    // Members are destroyed in reverse order of declaration, so without this explicit clear the
    // live sets and display maps declared after vessels_ would already be gone when the vessels
    // are freed.
    vessels_.clear();
    if (current == this) {
        current = nullptr;
    }
}

World* World::Current() {
    return current;
}
void World::MakeCurrent() {
    current = this;
}

// ---- building ----------------------------------------------------------------------------------

Body& World::AddBody(std::string name, double radius, const VECTOR3& position) {
    // Each object sits in its own allocation, so the reference returned here stays valid when the
    // vector grows.
    bodies_.push_back(std::make_unique<Body>(std::move(name), radius, position));
    Body* body = bodies_.back().get();
    bodyList_.push_back(body);
    liveObjects_.insert(body);
    return *body;
}

Base& World::AddBase(Body& body, std::string name, double lat, double lng) {
    bases_.push_back(std::make_unique<Base>(body, std::move(name), lat, lng));
    Base* base = bases_.back().get();
    body.AttachBase(base);
    liveObjects_.insert(base);
    return *base;
}

int World::AddPad(Base& base, double lat, double lng, double ilsMHz) {
    const int index = base.AddPad(lat, lng);
    // With a frequency of 0 or below, or one for which ChannelFromMHz gives a negative channel,
    // the pad is still added but gets no transmitter.
    const int channel = ilsMHz > 0.0 ? ChannelFromMHz(ilsMHz) : -1;
    if (channel >= 0) {
        // The range is passed by value here, so a later change through Ranges() affects only
        // transmitters created after it.
        NavTransmitter& ils = AddNav(NavKind::Ils, channel, ranges_.ils);
        ils.AttachToPad(&base, index);
        base.PadAt(index).ils = &ils;
    }
    return index;
}

int World::AddPadOffset(Base& base, double north, double east, double ilsMHz) {
    double lat = 0.0;
    double lng = 0.0;
    base.PadOffset(north, east, lat, lng);
    return AddPad(base, lat, lng, ilsMHz);
}

Vessel& World::AddVessel(std::string name, std::optional<std::string> className, bool enableFocus) {
    vessels_.push_back(
        std::make_unique<Vessel>(*this, std::move(name), std::move(className), enableFocus));
    Vessel* vessel = vessels_.back().get();
    vesselList_.push_back(vessel);
    liveObjects_.insert(vessel);
    // A new vessel starts at zero coordinates on the first body added. In a world without bodies
    // it is left as constructed, so add bodies before vessels.
    if (!bodyList_.empty()) {
        vessel->SetPosition(*bodyList_.front(), 0.0, 0.0, 0.0);
    }
    return *vessel;
}

void World::RemoveVessel(Vessel& vessel) {
    // A vessel this world does not own is left alone: the search compares addresses, and nothing
    // has been touched yet when it fails.
    auto owned = std::find_if(vessels_.begin(), vessels_.end(),
                              [&](const auto& entry) { return entry.get() == &vessel; });
    if (owned == vessels_.end()) {
        return;
    }
    // The displays close while the vessel is still listed and its handle still resolves, since
    // closing destroys mode objects that may ask about it.
    vessel.GetDisplay(0).Close();
    vessel.GetDisplay(1).Close();
    if (vessel.Transponder() != nullptr) {
        // RemoveNav frees the transmitter, so the vessel's pointer to it is cleared straight
        // after.
        RemoveNav(vessel.Transponder());
        vessel.SetTransponder(nullptr);
    }
    for (int i = 0; i < vessel.DockCount(); ++i) {
        Dock* dock = vessel.DockAt(i);
        if (dock->ids != nullptr) {
            RemoveNav(dock->ids);
            dock->ids = nullptr;
        }
        // The docks are freed with the vessel below, so their handles must stop resolving before
        // that.
        liveDocks_.erase(dock);
    }
    liveObjects_.erase(&vessel);
    ForgetCached(&vessel);
    std::erase(vesselList_, &vessel);
    if (focus_ == &vessel) {
        focus_ = nullptr;
    }
    // Its annotations stay the modules' business; they just no longer name a vessel.
    for (const auto& note : notes_) {
        // SetOwner takes both vessels at once, so a field that names some other vessel is passed
        // back unchanged and only the one naming the removed vessel becomes null.
        if (note->Owner() == &vessel || note->FocusAtCreation() == &vessel) {
            note->SetOwner(note->Owner() == &vessel ? nullptr : note->Owner(),
                           note->FocusAtCreation() == &vessel ? nullptr : note->FocusAtCreation());
        }
    }
    // This comes last because `vessel` refers to the object being freed and the steps above still
    // use it.
    vessels_.erase(owned);  // frees the vessel, its VESSEL interface and its docks
}

void World::EndSession() {
    for (Vessel* vessel : vesselList_) {
        vessel->GetDisplay(0).Close();
        vessel->GetDisplay(1).Close();
    }
    // The raw pointers, lists and live sets are emptied before the owning vectors, so a lookup
    // made while an object is being destroyed finds nothing instead of a half-destroyed object.
    focus_ = nullptr;
    contextVessel_ = nullptr;
    openingDisplay_ = nullptr;
    vesselList_.clear();
    navList_.clear();
    bodyList_.clear();
    liveObjects_.clear();
    liveNavs_.clear();
    liveDocks_.clear();
    noteIndex_.clear();
    // Filled with null rather than cleared: ObjectCacheSlot yields indexes 0 to 4095, so the
    // vector has to keep its 4096 entries.
    std::fill(objectCache_.begin(), objectCache_.end(), nullptr);
    // Vessels first: they refer to bodies and bases.
    vessels_.clear();
    navs_.clear();
    notes_.clear();
    bases_.clear();
    bodies_.clear();
}

NavTransmitter& World::AddTransponder(Vessel& vessel, double mhz) {
    // Unlike a pad or dock, a transponder is created even when the frequency gives a negative
    // channel; it then gets channel 0.
    const int channel = std::max(0, ChannelFromMHz(mhz));
    // A vessel has at most one transponder. A second call retunes the existing one and returns the
    // same object, so handles to it stay valid.
    if (vessel.Transponder() != nullptr) {
        vessel.Transponder()->SetChannel(channel);
        return *vessel.Transponder();
    }
    NavTransmitter& nav = AddNav(NavKind::Transponder, channel, ranges_.transponder);
    nav.AttachToVessel(&vessel);
    vessel.SetTransponder(&nav);
    return nav;
}

Dock& World::AddDock(Vessel& vessel, double idsMHz) {
    Dock& dock = vessel.AddDock();
    // Without this entry AsDock would refuse the new port's handle.
    RegisterDock(&dock);
    const int channel = idsMHz > 0.0 ? ChannelFromMHz(idsMHz) : -1;
    if (channel >= 0) {
        NavTransmitter& ids = AddNav(NavKind::Ids, channel, ranges_.ids);
        ids.AttachToVessel(&vessel);
        dock.ids = &ids;
    }
    return dock;
}

NavTransmitter& World::AddBeacon(const Body& body, double lat, double lng, double mhz,
                                 double range) {
    NavTransmitter& nav = AddNav(NavKind::Beacon, std::max(0, ChannelFromMHz(mhz)), range);
    nav.AttachToSurface(&body, lat, lng);
    return nav;
}

// A transmitter is entered in three places: the owner, the list NavSource searches and the live
// set. RemoveNav undoes all three.
NavTransmitter& World::AddNav(NavKind kind, int channel, double range) {
    navs_.push_back(std::make_unique<NavTransmitter>(kind, channel, range));
    NavTransmitter* nav = navs_.back().get();
    navList_.push_back(nav);
    liveNavs_.insert(nav);
    return *nav;
}

void World::RemoveNav(NavTransmitter* nav) {
    liveNavs_.erase(nav);
    std::erase(navList_, nav);
    // This frees the transmitter. Callers must clear their own pointers to it, as RemoveVessel
    // does for the transponder and the docks.
    std::erase_if(navs_, [nav](const auto& owned) { return owned.get() == nav; });
}

void World::ForgetCached(const void* handle) const {
    const OrbiterObject*& cached = objectCache_[ObjectCacheSlot(handle)];
    // Different handles can share a slot, so it is cleared only when it holds this one; another
    // object's entry stays usable.
    if (cached == handle) {
        cached = nullptr;
    }
}

// ---- lookups -----------------------------------------------------------------------------------

Body* World::FindBody(std::string_view name) const {
    // Names need not be unique. The name lookups for bodies, bases and vessels compare exactly and
    // return the first match in order of adding.
    for (Body* body : bodyList_) {
        if (body->Name() == name) {
            return body;
        }
    }
    return nullptr;
}

Base* World::FindBase(std::string_view name) const {
    for (const auto& base : bases_) {
        if (base->Name() == name) {
            return base.get();
        }
    }
    return nullptr;
}

Vessel* World::FindVessel(std::string_view name) const {
    for (Vessel* vessel : vesselList_) {
        if (vessel->Name() == name) {
            return vessel;
        }
    }
    return nullptr;
}

// The index is a position in the vessel list, not a lasting identifier: with three vessels,
// removing the one at 0 moves the one at 2 to 1.
int World::IndexOf(const Vessel& vessel) const {
    for (std::size_t i = 0; i < vesselList_.size(); ++i) {
        if (vesselList_[i] == &vessel) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// A handle that is neither null nor live, met by a host operation on a module's behalf.
std::nullptr_t Stale(const char* operation, const char* what) {
    // Host code that checks a handle for its own use passes no operation name and gets null
    // without a report.
    if (operation != nullptr) {
        ReportContractViolation(operation, what);
    }
    // Returning nullptr_t lets each handle check return this call directly, whatever pointer type
    // it answers with.
    return nullptr;
}

}  // namespace

// Handles are the SDK's untyped pointers; the host makes each from a pointer to the registered
// base class (an OrbiterObject, OrbiterNav, ...), so the same base pointer is looked up.
OrbiterObject* World::Object(OBJHANDLE handle, const char* operation) const {
    if (handle == nullptr) {
        return nullptr;
    }
    // The cast does not read the object, so a handle to freed memory can be checked by its address
    // alone.
    auto* object = static_cast<OrbiterObject*>(handle);
    const OrbiterObject*& cached = objectCache_[ObjectCacheSlot(handle)];
    // An empty slot cannot match, because a null handle has already returned.
    if (cached == object) {
        return object;
    }
    if (liveObjects_.find(object) == liveObjects_.end()) {
        return Stale(operation, "an object handle that is stale or unknown");
    }
    // Storing replaces whatever object shared the slot; that one is simply found through the set
    // next time. Refused handles are never stored.
    cached = object;
    return object;
}

Body* World::AsBody(OBJHANDLE handle, const char* operation) const {
    OrbiterObject* object = Object(handle, operation);
    // The type is read only once the handle is known to be live. A live object of another type
    // gives null without a report, since Stale is reached only for handles that are not live.
    return object != nullptr && object->objectType == OBJTP_PLANET ? static_cast<Body*>(object)
                                                                   : nullptr;
}

Base* World::AsBase(OBJHANDLE handle, const char* operation) const {
    OrbiterObject* object = Object(handle, operation);
    return object != nullptr && object->objectType == OBJTP_SURFBASE ? static_cast<Base*>(object)
                                                                     : nullptr;
}

Vessel* World::AsVessel(OBJHANDLE handle, const char* operation) const {
    OrbiterObject* object = Object(handle, operation);
    return object != nullptr && object->objectType == OBJTP_VESSEL ? static_cast<Vessel*>(object)
                                                                   : nullptr;
}

NavTransmitter* World::AsNav(NAVHANDLE handle, const char* operation) const {
    if (handle == nullptr) {
        return nullptr;
    }
    auto* nav = static_cast<OrbiterNav*>(handle);
    if (liveNavs_.find(nav) == liveNavs_.end()) {
        return Stale(operation, "a transmitter handle that is stale or unknown");
    }
    // The downcast holds because AddNav, which creates NavTransmitter objects, is the only place
    // that fills liveNavs_.
    return static_cast<NavTransmitter*>(nav);
}

Dock* World::AsDock(DOCKHANDLE handle, const char* operation) const {
    if (handle == nullptr) {
        return nullptr;
    }
    auto* dock = static_cast<OrbiterDock*>(handle);
    if (liveDocks_.find(dock) == liveDocks_.end()) {
        return Stale(operation, "a docking port handle that is stale or unknown");
    }
    return static_cast<Dock*>(dock);
}

Annotation* World::AsAnnotation(NOTEHANDLE handle, const char* operation) const {
    if (handle == nullptr) {
        return nullptr;
    }
    const auto found = noteIndex_.find(static_cast<const OrbiterNote*>(handle));
    if (found == noteIndex_.end()) {
        return Stale(operation, "an annotation handle of an ended session, or an unknown one");
    }
    // Deleted annotations stay in the index until the session ends, so their memory can still be
    // read here and the report can tell deletion from an unknown handle.
    if (found->second->Deleted()) {
        return Stale(operation, "an annotation that was deleted");
    }
    return found->second;
}

DrawingSurface* World::AsSurface(HDC hdc, const char* operation) const {
    if (hdc == nullptr) {
        return nullptr;
    }
    // The set is searched only when the device context differs from the last one accepted. A
    // refused one leaves lastSurface_ as it was.
    if (hdc != lastSurface_) {
        if (liveSurfaces_.find(hdc) == liveSurfaces_.end()) {
            return Stale(operation, "a device context that is stale or unknown");
        }
        lastSurface_ = hdc;
    }
    return static_cast<DrawingSurface*>(hdc);
}

Display* World::DisplayOf(const MFD* mfd) const {
    auto found = mfdDisplays_.find(mfd);
    return found != mfdDisplays_.end() ? found->second : nullptr;
}

// ---- time and chance ---------------------------------------------------------------------------

void World::Seed(std::uint64_t seed) {
    random_.seed(seed);
}

double World::Rand() {
    // The shift leaves an integer from 0 to 2^53 - 1, which a double holds exactly, so the result
    // never rounds up to 1. A draw of 2^63 becomes 2^52 and gives 0.5.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

// ---- geometry ----------------------------------------------------------------------------------

VECTOR3 World::GlobalPos(const OrbiterObject& object) const {
    // The type tag selects the cast, so it must match the object's real class. Other types answer
    // the origin.
    switch (object.objectType) {
        case OBJTP_PLANET:
            return static_cast<const Body&>(object).Position();
        case OBJTP_SURFBASE:
            return static_cast<const Base&>(object).GlobalPos();
        case OBJTP_VESSEL:
            return static_cast<const Vessel&>(object).GlobalPos();
        default:
            return {0, 0, 0};
    }
}

const Body* World::SurfaceRef(const Vessel& vessel) const {
    const VECTOR3& gpos = vessel.GlobalPos();
    const Body* nearest = nullptr;
    double best = 0.0;
    for (const Body* body : bodyList_) {
        const double d = Distance(gpos, body->Position());
        // The strict comparison lets the body added first win a tie. The radius plays no part, and
        // a world without bodies gives null.
        if (nearest == nullptr || d < best) {
            nearest = body;
            best = d;
        }
    }
    return nearest;
}

const Body* World::EquPos(const Vessel& vessel, double& lng, double& lat, double& rad) const {
    const Body* ref = SurfaceRef(vessel);
    const VesselState& state = vessel.State();
    // With no body to measure from, `rad` receives the plain altitude instead of a distance from a
    // centre, and the null result tells the caller so.
    if (ref == nullptr) {
        lng = state.lng;
        lat = state.lat;
        rad = state.alt;
        return nullptr;
    }
    if (ref == state.body) {
        // Exact: no round trip through the global frame.
        lng = state.lng;
        lat = state.lat;
        // The stored altitude counts from the body's radius: radius 6,000,000 and altitude 1,000
        // give 6,001,000.
        rad = ref->Radius() + state.alt;
        return ref;
    }
    // The nearest body is not the one the vessel's state is expressed in, so the coordinates are
    // worked out again from the offset to the nearest body's centre.
    LocalToEqu(Sub(vessel.GlobalPos(), ref->Position()), lat, lng, rad);
    return ref;
}

double World::Altitude(const Vessel& vessel) const {
    const Body* ref = SurfaceRef(vessel);
    // The stored altitude is used as it is when it already refers to the nearest body, which
    // avoids rounding from the global frame.
    if (ref == nullptr || ref == vessel.State().body) {
        return vessel.State().alt;
    }
    return Distance(vessel.GlobalPos(), ref->Position()) - ref->Radius();
}

const Vessel* World::PadOccupant(const Base& base, int pad) const {
    const Vessel* occupant = nullptr;
    for (const Vessel* vessel : vesselList_) {
        const VesselState& state = vessel->State();
        // All three conditions are needed: pad numbers repeat from base to base, and a vessel's
        // state can name a pad without the vessel being landed on it. The loop runs on after a
        // match, so a later vessel replaces an earlier one.
        if (state.status == kFlightStatusLanded && state.base == &base && state.pad == pad) {
            occupant = vessel;
        }
    }
    return occupant;
}

int World::PadStatus(const Base& base, int pad) const {
    // Occupancy is tested first, so a pad that is both cleared and occupied reports occupied.
    if (PadOccupant(base, pad) != nullptr) {
        return kPadOccupied;
    }
    return base.PadAt(pad).cleared ? kPadCleared : kPadFree;
}

NavTransmitter* World::NavSource(const Vessel& vessel, int receiver) const {
    const int channel = vessel.NavChannel(receiver);
    // A negative channel means the receiver has nothing to pick up.
    if (channel < 0) {
        return nullptr;
    }
    const VECTOR3& gpos = vessel.GlobalPos();
    NavTransmitter* best = nullptr;
    double bestDistance = 0.0;
    for (NavTransmitter* nav : navList_) {
        // A vessel does not receive its own transponder or dock transmitters, which would
        // otherwise win at almost no distance.
        if (nav->Channel() != channel || nav->Carrier() == &vessel) {
            continue;
        }
        const double d = Distance(nav->GlobalPos(), gpos);
        // Range is tested per transmitter before distance is compared. One 25 km away with a 20 km
        // range is passed over for one 30 km away with a 100 km range. A distance equal to the
        // range still counts.
        if (d <= nav->Range() && (best == nullptr || d < bestDistance)) {
            best = nav;
            bestDistance = d;
        }
    }
    return best;
}

// ---- display modes -----------------------------------------------------------------------------

int World::RegisterMode(const MFDMODESPECEX& spec, const void* owner) {
    ModeRegistration mode;
    // Identifiers start at 1 and only rise, so one that was unregistered is not given to a later
    // mode.
    mode.id = nextModeId_++;
    // The name is copied, so the caller's string need not outlive the call; a null name becomes an
    // empty one.
    mode.name = spec.name != nullptr ? spec.name : "";
    mode.key = spec.key;
    mode.context = spec.context;
    mode.msgproc = spec.msgproc;
    mode.owner = owner;
    modes_.push_back(std::move(mode));
    return modes_.back().id;
}

bool World::UnregisterMode(int id) {
    auto found = std::find_if(modes_.begin(), modes_.end(),
                              [id](const ModeRegistration& mode) { return mode.id == id; });
    if (found == modes_.end()) {
        return false;
    }
    // A display must not keep a mode object whose mode (and maybe module) is going away.
    for (Vessel* vessel : vesselList_) {
        for (int i = 0; i < 2; ++i) {
            if (vessel->GetDisplay(i).ModeId() == id) {
                vessel->GetDisplay(i).Close();
            }
        }
    }
    // The mode is looked up again instead of reusing `found`, which any change to modes_ while the
    // displays were closing would have invalidated.
    modes_.erase(std::find_if(modes_.begin(), modes_.end(),
                              [id](const ModeRegistration& mode) { return mode.id == id; }));
    return true;
}

void World::AdoptModes(World& previous) {
    // Adopting from itself would append to the vector being iterated and then clear it.
    if (&previous == this) {
        return;
    }
    for (ModeRegistration& mode : previous.modes_) {
        // Adopted modes keep their identifiers and are not renumbered, so call this before the new
        // world registers modes of its own.
        modes_.push_back(std::move(mode));
    }
    previous.modes_.clear();
    // Identifiers stay unique across both worlds' registrations.
    nextModeId_ = std::max(nextModeId_, previous.nextModeId_);
    for (const ModeRegistration& mode : modes_) {
        // If modes 1 to 3 are adopted by a fresh world, the next identifier becomes 4 rather than
        // 1.
        nextModeId_ = std::max(nextModeId_, mode.id + 1);
    }
}

void World::UnregisterModesOf(const void* owner) {
    // The identifiers are collected first because UnregisterMode erases from modes_, which would
    // break a loop running over it.
    std::vector<int> ids;
    for (const ModeRegistration& mode : modes_) {
        // Modes registered directly have a null owner; a null argument matches none of them, so
        // they are not dropped by accident.
        if (owner != nullptr && mode.owner == owner) {
            ids.push_back(mode.id);
        }
    }
    for (int id : ids) {
        UnregisterMode(id);
    }
}

const ModeRegistration* World::FindMode(std::string_view name) const {
    // The result points into modes_, so registering or unregistering a mode can invalidate it;
    // don't keep it. The earliest registration wins among equal names, and likewise for equal
    // keys.
    for (const ModeRegistration& mode : modes_) {
        if (mode.name == name) {
            return &mode;
        }
    }
    return nullptr;
}

const ModeRegistration* World::FindModeByKey(DWORD key) const {
    for (const ModeRegistration& mode : modes_) {
        if (mode.key == key) {
            return &mode;
        }
    }
    return nullptr;
}

const ModeRegistration* World::FindMode(int id) const {
    for (const ModeRegistration& mode : modes_) {
        if (mode.id == id) {
            return &mode;
        }
    }
    return nullptr;
}

// ---- annotations -------------------------------------------------------------------------------

Annotation& World::CreateAnnotation(bool exclusive, double size, const VECTOR3& colour) {
    // The number given to the annotation is its position in notes_. Deleted ones stay there, so
    // numbers are not reused within a session.
    notes_.push_back(
        std::make_unique<Annotation>(static_cast<int>(notes_.size()), exclusive, size, colour));
    Annotation& note = *notes_.back();
    noteIndex_.emplace(&note, &note);
    // Ownership follows the calling context, not the focus; the focus vessel is only recorded
    // beside it. Outside any context the annotation has no owner and appears in no vessel's text.
    note.SetOwner(contextVessel_, focus_);
    if (contextVessel_ != nullptr) {
        contextVessel_->notes_.push_back(&note);
        NotesChanged(*contextVessel_);
    }
    return note;
}

bool World::DeleteAnnotation(Annotation& note) {
    if (note.Deleted()) {
        return false;
    }
    // The text is emptied before the annotation is marked deleted, and the result decides whether
    // listeners are told at the end.
    const bool hadText = note.SetText(nullptr);
    note.MarkDeleted();
    if (const Vessel* owner = note.Owner(); owner != nullptr) {
        // Leaving the owner's list and stamping it come before the signal, so a listener that
        // reads the vessel's text no longer finds this annotation.
        std::erase(owner->notes_, &note);
        NotesChanged(*owner);
    }
    if (hadText) {
        annotationTextChanged.Emit(note);
    }
    return true;
}

void World::SetAnnotationText(Annotation& note, const char* text) {
    // When SetText returns false, neither the vessel's stamp nor the signal fires, so setting a
    // text on every step need not wake the listeners.
    if (note.SetText(text)) {
        if (const Vessel* owner = note.Owner(); owner != nullptr) {
            NotesChanged(*owner);
        }
        annotationTextChanged.Emit(note);
    }
}

std::string World::AnnotationTextOf(const Vessel& vessel) const {
    std::string text;
    AnnotationTextOf(vessel, text);
    return text;
}

void World::AnnotationTextOf(const Vessel& vessel, std::string& text) const {
    text.clear();
    for (const Annotation* note : vessel.notes_) {
        // Nothing is put between texts: "Speed" and "Alt" give "SpeedAlt".
        text += note->Text();
    }
}

// ---- calling context ---------------------------------------------------------------------------

World::VesselContext::VesselContext(World& world, const Vessel* vessel)
    : world_(world), previous_(world.contextVessel_) {
    // The constructor has already saved the earlier vessel, so contexts can nest: opening B inside
    // A and leaving it brings A back. They must end in the reverse order of opening, as scoped
    // objects do.
    world_.contextVessel_ = vessel;
}

World::VesselContext::~VesselContext() {
    world_.contextVessel_ = previous_;
}

void World::BindMFD(const MFD* mfd, Display* display) {
    // Binding an MFD again replaces its display.
    mfdDisplays_[mfd] = display;
}
void World::UnbindMFD(const MFD* mfd) {
    // Entries are keyed by address, so an MFD must be unbound before it is freed, or a later
    // object at that address would inherit its display.
    mfdDisplays_.erase(mfd);
}
void World::RegisterSurface(DrawingSurface* surface) {
    liveSurfaces_.insert(surface);
}
void World::UnregisterSurface(DrawingSurface* surface) {
    liveSurfaces_.erase(surface);
    if (lastSurface_ == surface) {
        lastSurface_ = nullptr;
    }
}
void World::RegisterDock(Dock* dock) {
    // Dock entries leave the set when RemoveVessel takes out their vessel or EndSession empties
    // it.
    liveDocks_.insert(dock);
}

}  // namespace zsim
