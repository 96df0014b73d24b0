// The step's positions: an open-addressing table over object addresses, emptied by generation.
#include "library/util/PositionSnapshot.h"

#include "VesselAPI.h"

namespace Corvex::Util {

namespace {
// Must be a power of two: FindIn masks the hash with size - 1, and Grow only ever doubles.
constexpr std::size_t kFirstSize = 64;
}  // namespace

// Constant-initialised: nothing runs when the module loads.
CPositionSnapshot CPositionSnapshot::instance;

void CPositionSnapshot::Forget() {
    used = 0;
    if (++generation == 0) {
        // After four thousand million steps the numbers come round again: the old ones go first.
        for (Slot& slot : slots) {
            // Generation 0 marks a slot as free, since the live number restarts at 1.
            slot.generation = 0;
        }
        tableGeneration = 0;
        generation = 1;
    }
}

template <typename T>
void CPositionSnapshot::Grow(std::vector<T>& table, std::size_t& count) {
    // The table is enlarged before anything is put back, so the FindIn calls below pass its
    // half-full test and do not grow it again. With 32 entries in 64 slots, the next lookup grows
    // it to 128.
    std::vector<T> old;
    old.swap(table);
    table.assign(old.empty() ? kFirstSize : old.size() * 2, T{});
    for (const T& slot : old) {
        if (slot.generation == generation) {
            *FindIn(table, count, slot.key) = slot;
        }
    }
}

template void CPositionSnapshot::Grow(std::vector<Slot>&, std::size_t&);

// Reached only when the slot is null or not of this generation, so each key is counted in `used`
// once per generation.
VECTOR3 CPositionSnapshot::Keep(Slot* slot, const void* key, const VECTOR3& pos) {
    if (slot != nullptr) {
        slot->key = key;
        slot->generation = generation;
        slot->pos = pos;
        ++used;
    }
    return pos;
}

VECTOR3 CPositionSnapshot::Read(Slot* slot, OBJHANDLE object) {
    VECTOR3 pos{0.0, 0.0, 0.0};
    if (object != nullptr) {
        oapiGetGlobalPos(object, &pos);
    }
    return Keep(slot, object, pos);
}

VECTOR3 CPositionSnapshot::Read(Slot* slot, VESSEL* vessel) {
    VECTOR3 pos{0.0, 0.0, 0.0};
    if (vessel != nullptr) {
        vessel->GetGlobalPos(pos);
    }
    return Keep(slot, vessel, pos);
}

std::shared_ptr<const VesselTable> CPositionSnapshot::Table() {
    // Forget advances the generation, so a table read before it no longer matches, even within the
    // same step.
    if (depth > 0 && current && tableGeneration == generation) {
        return current;
    }
    VesselTable& table = FreeTable();
    const int count = static_cast<int>(oapiGetVesselCount());
    table.handles.clear();
    for (int i = 0; i < count; ++i) {
        table.handles.push_back(oapiGetVesselByIndex(i));
    }
    table.positions.resize(table.handles.size());
    for (std::size_t i = 0; i < table.handles.size(); ++i) {
        VECTOR3 pos{0.0, 0.0, 0.0};
        if (table.handles[i] != nullptr) {
            oapiGetGlobalPos(table.handles[i], &pos);
        }
        table.positions[i] = pos;
    }
    // No live generation is 0, so a table read while closed is not reused after the next Open.
    tableGeneration = depth > 0 ? generation : 0;
    return current;
}

VesselTable& CPositionSnapshot::FreeTable() {
    // The snapshot's own reference goes first; a use count of 1 then means that only `tables`
    // holds the table and no list will see it overwritten.
    current.reset();
    for (const std::shared_ptr<VesselTable>& table : tables) {
        if (table.use_count() == 1) {
            current = table;
            return *current;
        }
    }
    current = tables.emplace_back(std::make_shared<VesselTable>());
    return *current;
}

}  // namespace Corvex::Util
