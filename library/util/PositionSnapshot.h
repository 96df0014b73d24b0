// The global positions of objects within one step of a module's work, each read from the host
// once and shared by everything that asks for it in that step: the traffic controllers'
// distance monitors and range checks, the displays' ship lists.
//
// Why it is exact: the host moves vessels, deletes them and creates them only between its calls
// into the modules, never while a module's step runs, and nothing in the modules moves a vessel.
// A position read inside the step is therefore the host's answer for the rest of that step. The
// snapshot is opened by the module's step (nested opens count) and forgets everything when the
// outermost step closes it; while it is closed every question goes straight to the host, so a
// position is never carried from one step into another or into the time between steps (a page
// drawn after a vessel was moved). The host's own difference of two global positions is what
// oapiGetRelativePos returns, so distances worked out from the snapshot are the same to the
// last bit.
//
// No allocation in a step that asks for no more objects than an earlier one: the table keeps its
// size and is emptied by advancing a generation number, not by clearing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "OrbiterAPI.h"

namespace Corvex::Util {

// The host's vessels at one step, in its order, with their global positions (the origin for a
// null handle).
struct VesselTable {
    std::vector<OBJHANDLE> handles;
    std::vector<VECTOR3> positions;
};

class CPositionSnapshot {
public:
    // The module's one snapshot (each module that compiles this library has its own).
    static CPositionSnapshot& Instance() { return instance; }

    void Open() { ++depth; }
    void Close() {
        if (depth > 0 && --depth == 0) {
            Forget();
        }
    }
    bool IsOpen() const { return depth > 0; }

    // oapiGetGlobalPos of the object: from the snapshot once it was read in this step, else from
    // the host (and kept while open). Null gives the origin.
    VECTOR3 GlobalPos(OBJHANDLE object) {
        Slot* slot = depth > 0 && object != nullptr ? Find(object) : nullptr;
        return slot != nullptr && slot->generation == generation ? slot->pos : Read(slot, object);
    }
    // The same for a vessel's interface (VESSEL::GetGlobalPos, the same position as its handle's
    // oapiGetGlobalPos), without asking the host for its handle.
    VECTOR3 GlobalPos(VESSEL* vessel) {
        Slot* slot = depth > 0 && vessel != nullptr ? Find(vessel) : nullptr;
        return slot != nullptr && slot->generation == generation ? slot->pos : Read(slot, vessel);
    }
    // The host's vessels in its order (oapiGetVesselCount, oapiGetVesselByIndex) with their global
    // positions, read in one pass the first time they are asked for in the step and shared by
    // every display's ship list rebuilt in it; while closed, read again on every call. A table
    // once handed out never changes: a list may keep it past the step and work its distances out
    // when it is read.
    std::shared_ptr<const VesselTable> Table();
    // The same, for a look within the step (or right after the call while closed).
    const std::vector<OBJHANDLE>& Vessels() { return Table()->handles; }
    VECTOR3 VesselGlobalPos(std::size_t index) {
        const std::shared_ptr<const VesselTable> table = Table();
        return index < table->positions.size() ? table->positions[index] : VECTOR3{0.0, 0.0, 0.0};
    }
    // Everything read so far is forgotten (a vessel is about to be deleted: its handle may come
    // back for another object).
    void Forget();

private:
    // A handle and an interface are both addresses of live objects, so one table holds both:
    // two keys that are equal name the same vessel.
    struct Slot {
        const void* key = nullptr;
        std::uint32_t generation = 0;  // the slot holds a position of this generation
        VECTOR3 pos{0.0, 0.0, 0.0};
    };

    static CPositionSnapshot instance;

    // The key's slot in `table`: the one that holds it in this generation, or the free one where
    // it goes (the table is kept at most half full, so a probe ends soon).
    template <typename T>
    T* FindIn(std::vector<T>& table, std::size_t& count, const void* key) {
        if (2 * (count + 1) > table.size()) {
            Grow(table, count);
        }
        // Keys are addresses of objects allocated one after the other, so their low bits repeat:
        // a multiplicative hash spreads them, its high half taken.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        const std::size_t mask = table.size() - 1;
        for (std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32);; ++i) {
            T& slot = table[i & mask];
            if (slot.generation != generation || slot.key == key) {
                return &slot;
            }
        }
    }
    template <typename T>
    void Grow(std::vector<T>& table, std::size_t& count);
    Slot* Find(const void* key) { return FindIn(slots, used, key); }
    // From the host, and into the slot when there is one.
    VECTOR3 Read(Slot* slot, OBJHANDLE object);
    VECTOR3 Read(Slot* slot, VESSEL* vessel);
    VECTOR3 Keep(Slot* slot, const void* key, const VECTOR3& pos);
    // A table nobody else holds (the list that held it was read or rebuilt since), else a new one.
    VesselTable& FreeTable();

    std::vector<Slot> slots;  // open addressing; a power of two in size
    // Every table made so far; one is held by at most the snapshot (as `current`) and the lists
    // rebuilt from it, so there are never more than the displays' lists and one.
    std::vector<std::shared_ptr<VesselTable>> tables;
    std::shared_ptr<VesselTable> current;  // the table of the step
    std::uint32_t tableGeneration = 0;     // the generation `current` was read in
    std::size_t used = 0;                  // slots of the current generation
    std::uint32_t generation = 1;
    int depth = 0;
};

// Opens the module's snapshot for the lifetime of the object (one step of the module's work).
class CPositionSnapshotScope {
public:
    CPositionSnapshotScope() { CPositionSnapshot::Instance().Open(); }
    ~CPositionSnapshotScope() { CPositionSnapshot::Instance().Close(); }
    CPositionSnapshotScope(const CPositionSnapshotScope&) = delete;
    CPositionSnapshotScope& operator=(const CPositionSnapshotScope&) = delete;
};

}  // namespace Corvex::Util
