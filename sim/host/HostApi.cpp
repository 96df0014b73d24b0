// The simulator operations of host/OrbiterAPI.h, answered from the current world.
//
// Every operation checks its handles against the world's registry first: a null handle, or no
// current world, gives null, zero or false and writes nothing it was not asked to; a handle that
// names no live object is a breach of the host contract, reported with the operation's name
// (sim/host/Contract.h), and answered like a null one if the report returns.

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "sim/host/Frames.h"
#include "sim/host/ScenarioFile.h"
#include "sim/host/World.h"

using zsim::World;

namespace {

// Fetched afresh by each operation rather than cached, so a call follows whichever world is
// current at that moment. Callers must test for null.
World* W() {
    return World::Current();
}

// The first lookup carries the operation's name; the kind probes after it omit it, because a live
// object is expected to fail the probes for the other kinds. The result points at the string
// Name() refers to, not at a copy. Null for an object of none of the three kinds.
const std::string* NameOf(const World& world, OBJHANDLE handle, const char* operation) {
    if (world.Object(handle, operation) == nullptr) {
        return nullptr;
    }
    if (const zsim::Body* body = world.AsBody(handle)) {
        return &body->Name();
    }
    if (const zsim::Base* base = world.AsBase(handle)) {
        return &base->Name();
    }
    if (const zsim::Vessel* vessel = world.AsVessel(handle)) {
        return &vessel->Name();
    }
    return nullptr;
}

// Addresses of the scenario files that exist now. Being a local static, the set is built on first
// use, so it is ready even for a file object constructed during static initialisation, and it
// outlives that object at exit.
std::unordered_set<const OrbiterScenarioFile*>& LiveFiles() {
    static std::unordered_set<const OrbiterScenarioFile*> files;
    return files;
}

}  // namespace

// Constructor and destructor keep the set in step with object lifetime; IsLive depends on both.
OrbiterScenarioFile::OrbiterScenarioFile() {
    LiveFiles().insert(this);
}
OrbiterScenarioFile::~OrbiterScenarioFile() {
    LiveFiles().erase(this);
}
// Compares the address only and never reads through the pointer, so it can be asked about a file
// that has already been destroyed.
bool OrbiterScenarioFile::IsLive(const OrbiterScenarioFile* file) {
    return file != nullptr && LiveFiles().count(file) != 0;
}

// What the SDK's plug-in library defines for a module's main file to reference (ORBITER_MODULE).
void dummy() {}

// ---- MFD mode registration ---------------------------------------------------------------------

int oapiRegisterMFDMode(MFDMODESPECEX& spec) {
    // The mode is registered together with the plug-in the world names as the calling one. Without
    // a world the result is 0.
    World* world = W();
    return world != nullptr ? world->RegisterMode(spec, world->CallingPlugin()) : 0;
}

bool oapiUnregisterMFDMode(int mode) {
    World* world = W();
    return world != nullptr && world->UnregisterMode(mode);
}

// ---- time and chance ---------------------------------------------------------------------------

double oapiGetSimTime() {
    World* world = W();
    return world != nullptr ? world->ApiSimTime() : 0.0;
}

double oapiRand() {
    World* world = W();
    return world != nullptr ? world->Rand() : 0.0;
}

// ---- objects, bases and pads -------------------------------------------------------------------

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    // Tested before the cast below, which would turn a negative n into a huge buffer size.
    if (name == nullptr || n <= 0) {
        return;
    }
    World* world = W();
    const std::string* text = world != nullptr ? NameOf(*world, hObj, __func__) : nullptr;
    // snprintf writes at most n - 1 characters and a terminator, so "Brighton" with n = 5 arrives
    // as "Brig". An unresolved handle gives an empty string, so the buffer is terminated either
    // way. The "%s" keeps a percent sign in a name from being read as a format.
    std::snprintf(name, static_cast<std::size_t>(n), "%s", text != nullptr ? text->c_str() : "");
}

int oapiGetObjectType(OBJHANDLE hObj) {
    World* world = W();
    OrbiterObject* object = world != nullptr ? world->Object(hObj, __func__) : nullptr;
    return object != nullptr ? object->objectType : OBJTP_INVALID;
}

DWORD oapiGetGbodyCount() {
    World* world = W();
    return world != nullptr ? static_cast<DWORD>(world->Bodies().size()) : 0;
}

OBJHANDLE oapiGetGbodyByIndex(int index) {
    World* world = W();
    // The index is signed, so negatives need their own test; with three bodies only 0 to 2 pass.
    // Indices refer to the same list that oapiGetGbodyCount measures.
    if (world == nullptr || index < 0 || index >= static_cast<int>(world->Bodies().size())) {
        return nullptr;
    }
    return world->Bodies()[static_cast<std::size_t>(index)];
}

DWORD oapiGetBaseCount(OBJHANDLE hPlanet) {
    World* world = W();
    const zsim::Body* body = world != nullptr ? world->AsBody(hPlanet, __func__) : nullptr;
    return body != nullptr ? static_cast<DWORD>(body->Bases().size()) : 0;
}

OBJHANDLE oapiGetBaseByIndex(OBJHANDLE hPlanet, int index) {
    World* world = W();
    const zsim::Body* body = world != nullptr ? world->AsBody(hPlanet, __func__) : nullptr;
    // The planet must resolve first, since the valid range comes from its own list of bases.
    if (body == nullptr || index < 0 || index >= static_cast<int>(body->Bases().size())) {
        return nullptr;
    }
    return body->Bases()[static_cast<std::size_t>(index)];
}

OBJHANDLE oapiGetBaseByName(OBJHANDLE hPlanet, char* name) {
    World* world = W();
    const zsim::Body* body = world != nullptr ? world->AsBody(hPlanet, __func__) : nullptr;
    // A null name must be stopped here, because comparing a std::string with a null pointer is
    // undefined.
    if (body == nullptr || name == nullptr) {
        return nullptr;
    }
    // The match is exact, including case, and the first base in list order wins if two share a
    // name.
    for (zsim::Base* base : body->Bases()) {
        if (base->Name() == name) {
            return base;
        }
    }
    return nullptr;
}

void oapiGetBaseEquPos(OBJHANDLE hBase, double* lng, double* lat, double* rad) {
    World* world = W();
    const zsim::Base* base = world != nullptr ? world->AsBase(hBase, __func__) : nullptr;
    // Each output is optional. Those supplied are written even when the base is not resolved, as
    // 0.0, so a caller cannot tell failure from a base at zero coordinates. Note the order:
    // longitude comes before latitude.
    if (lng != nullptr) {
        *lng = base != nullptr ? base->Lng() : 0.0;
    }
    if (lat != nullptr) {
        *lat = base != nullptr ? base->Lat() : 0.0;
    }
    if (rad != nullptr) {
        *rad = base != nullptr ? base->Radius() : 0.0;
    }
}

DWORD oapiGetBasePadCount(OBJHANDLE hBase) {
    World* world = W();
    const zsim::Base* base = world != nullptr ? world->AsBase(hBase, __func__) : nullptr;
    return base != nullptr ? static_cast<DWORD>(base->PadCount()) : 0;
}

bool oapiGetBasePadStatus(OBJHANDLE hBase, DWORD pad, int* status) {
    World* world = W();
    const zsim::Base* base = world != nullptr ? world->AsBase(hBase, __func__) : nullptr;
    // The pad number is unsigned, so the upper bound is enough: a caller's -1 arrives as
    // 4294967295 and is refused. Pads count from 0. On refusal the status is left untouched.
    if (base == nullptr || status == nullptr || pad >= static_cast<DWORD>(base->PadCount())) {
        return false;
    }
    *status = world->PadStatus(*base, static_cast<int>(pad));
    return true;
}

bool oapiGetBasePadEquPos(OBJHANDLE hBase, DWORD pad, double* lng, double* lat, double* rad) {
    World* world = W();
    const zsim::Base* base = world != nullptr ? world->AsBase(hBase, __func__) : nullptr;
    // Unlike oapiGetBaseEquPos, failure leaves all outputs as they were and is reported by the
    // return value.
    if (base == nullptr || pad >= static_cast<DWORD>(base->PadCount())) {
        return false;
    }
    const zsim::Pad& where = base->PadAt(static_cast<int>(pad));
    if (lng != nullptr) {
        *lng = where.lng;
    }
    if (lat != nullptr) {
        *lat = where.lat;
    }
    // A pad carries only its own longitude and latitude here; its distance from the body's centre
    // is taken from the base.
    if (rad != nullptr) {
        *rad = base->Radius();
    }
    return true;
}

NAVHANDLE oapiGetBasePadNav(OBJHANDLE hBase, DWORD pad) {
    World* world = W();
    const zsim::Base* base = world != nullptr ? world->AsBase(hBase, __func__) : nullptr;
    if (base == nullptr || pad >= static_cast<DWORD>(base->PadCount())) {
        return nullptr;
    }
    // The pad's ils member is the handle that oapiGetNavChannel, oapiGetNavFreq and oapiNavInRange
    // accept.
    return base->PadAt(static_cast<int>(pad)).ils;
}

DWORD oapiGetVesselCount() {
    World* world = W();
    return world != nullptr ? static_cast<DWORD>(world->Vessels().size()) : 0;
}

OBJHANDLE oapiGetVesselByIndex(int index) {
    World* world = W();
    // Indices follow the world's current vessel list, so a loop should take its bound from
    // oapiGetVesselCount.
    if (world == nullptr || index < 0 || index >= static_cast<int>(world->Vessels().size())) {
        return nullptr;
    }
    return world->Vessels()[static_cast<std::size_t>(index)];
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    World* world = W();
    const zsim::Vessel* vessel = world != nullptr ? world->AsVessel(hVessel, __func__) : nullptr;
    return vessel != nullptr ? vessel->Interface() : nullptr;
}

bool oapiIsVessel(OBJHANDLE hObj) {
    World* world = W();
    return world != nullptr && world->AsVessel(hObj, __func__) != nullptr;
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
    // With nowhere to write, the call ends before the handle is looked up, so a bad handle goes
    // unreported in this case.
    if (pos == nullptr) {
        return;
    }
    World* world = W();
    const OrbiterObject* object = world != nullptr ? world->Object(hObj, __func__) : nullptr;
    *pos = object != nullptr ? world->GlobalPos(*object) : VECTOR3{0, 0, 0};
}

void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos) {
    if (pos == nullptr) {
        return;
    }
    World* world = W();
    // Both handles are looked up before either result is tested, so each is checked even if the
    // other fails.
    const OrbiterObject* object = world != nullptr ? world->Object(hObj, __func__) : nullptr;
    const OrbiterObject* ref = world != nullptr ? world->Object(hRef, __func__) : nullptr;
    // A failed lookup gives the zero vector, the same answer as two objects at one position.
    if (object == nullptr || ref == nullptr) {
        *pos = {0, 0, 0};
        return;
    }
    *pos = zsim::Sub(world->GlobalPos(*object), world->GlobalPos(*ref));
}

BOOL oapiGetHeading(OBJHANDLE hVessel, double* heading) {
    World* world = W();
    const zsim::Vessel* vessel = world != nullptr ? world->AsVessel(hVessel, __func__) : nullptr;
    // A vessel whose heading is not known counts as a failure, and the caller's variable keeps its
    // old value.
    if (vessel == nullptr || heading == nullptr || !vessel->State().headingKnown) {
        return 0;
    }
    *heading = vessel->State().heading;
    return 1;
}

// ---- navigation radios -------------------------------------------------------------------------

DWORD oapiGetNavChannel(NAVHANDLE hNav) {
    World* world = W();
    const zsim::NavTransmitter* nav = world != nullptr ? world->AsNav(hNav, __func__) : nullptr;
    return nav != nullptr ? static_cast<DWORD>(nav->Channel()) : 0;
}

float oapiGetNavFreq(NAVHANDLE hNav) {
    World* world = W();
    const zsim::NavTransmitter* nav = world != nullptr ? world->AsNav(hNav, __func__) : nullptr;
    // The frequency is narrowed to float, so compare it with a tolerance rather than with an exact
    // double. 0 means the transmitter was not resolved.
    return nav != nullptr ? static_cast<float>(nav->FrequencyMHz()) : 0.0f;
}

bool oapiNavInRange(NAVHANDLE hNav, const VECTOR3& gpos) {
    World* world = W();
    const zsim::NavTransmitter* nav = world != nullptr ? world->AsNav(hNav, __func__) : nullptr;
    return nav != nullptr && nav->InRange(gpos);
}

// ---- annotations -------------------------------------------------------------------------------

NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& colour) {
    World* world = W();
    return world != nullptr ? &world->CreateAnnotation(exclusive, size, colour) : nullptr;
}

bool oapiDelAnnotation(NOTEHANDLE hNote) {
    World* world = W();
    zsim::Annotation* note = world != nullptr ? world->AsAnnotation(hNote, __func__) : nullptr;
    // Deletion goes through the world, which also created the note; the caller must not use the
    // handle afterwards.
    return note != nullptr && world->DeleteAnnotation(*note);
}

void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2) {
    World* world = W();
    if (zsim::Annotation* note =
            world != nullptr ? world->AsAnnotation(hNote, __func__) : nullptr) {
        note->SetPos(x1, y1, x2, y2);
    }
}

void oapiAnnotationSetText(NOTEHANDLE hNote, char* text) {
    World* world = W();
    if (zsim::Annotation* note =
            world != nullptr ? world->AsAnnotation(hNote, __func__) : nullptr) {
        // The text is set through the world, whereas the position is set on the note directly.
        world->SetAnnotationText(*note, text);
    }
}

// ---- scenario files ----------------------------------------------------------------------------

namespace {

// The live scenario file behind a handle, or null.
OrbiterScenarioFile* LiveFile(FILEHANDLE scn) {
    // The cast does not touch the object, so the liveness test can safely follow it; nothing may
    // be read from the pointer before that test.
    auto* file = static_cast<OrbiterScenarioFile*>(scn);
    return OrbiterScenarioFile::IsLive(file) ? file : nullptr;
}

// Appends one line made of the item, a space and the value: "PAD" and "3" become "PAD 3". A null
// value still leaves the item and its trailing space; a null item or a dead file adds nothing.
void WriteLine(OrbiterScenarioFile* file, const char* item, const char* value) {
    if (file == nullptr || item == nullptr) {
        return;
    }
    std::string line = item;
    line += ' ';
    line += value != nullptr ? value : "";
    file->lines.push_back(std::move(line));
}

}  // namespace

void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    WriteLine(LiveFile(scn), item, string);
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d) {
    char text[64];
    // %g keeps six significant digits, so 1234567 is stored as 1.23457e+06 and does not read back
    // exactly. The longest such text fits easily in 64 characters.
    std::snprintf(text, sizeof text, "%g", d);
    WriteLine(LiveFile(scn), item, text);
}

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    OrbiterScenarioFile* file = LiveFile(scn);
    // The read position only moves forward. At the end of the file the caller's pointer is not
    // changed.
    if (file == nullptr || file->next >= file->lines.size()) {
        return false;
    }
    // The line is copied because the caller receives a writable pointer: edits reach the copy and
    // not the stored lines. The next successful read overwrites that copy, so text needed for
    // longer must be copied by the caller.
    file->current = file->lines[file->next++];
    line = file->current.data();
    return true;
}
