// The step's positions: an open-addressing table over object addresses, emptied by generation.
#include "library/util/PositionSnapshot.h"

#include "VesselAPI.h"

namespace Corvex::Util {

namespace {
constexpr std::size_t kFirstSize = 64;
}  // namespace

// Constant-initialised: nothing runs when the module loads.
CPositionSnapshot CPositionSnapshot::instance;

void CPositionSnapshot::Forget() {
    used = 0;
    if (++generation == 0) {
        // After four thousand million steps the numbers come round again: the old ones go first.
        for (Slot& slot : slots) {
            slot.generation = 0;
        }
        vesselsGeneration = 0;
        positionsGeneration = 0;
        generation = 1;
    }
}

template <typename T>
void CPositionSnapshot::Grow(std::vector<T>& table, std::size_t& count) {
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

const std::vector<OBJHANDLE>& CPositionSnapshot::Vessels() {
    if (depth > 0 && vesselsGeneration == generation) {
        return vessels;
    }
    const int count = static_cast<int>(oapiGetVesselCount());
    vessels.clear();
    for (int i = 0; i < count; ++i) {
        vessels.push_back(oapiGetVesselByIndex(i));
    }
    vesselsGeneration = depth > 0 ? generation : 0;
    return vessels;
}

const std::vector<VECTOR3>& CPositionSnapshot::ReadVesselPositions() {
    const std::vector<OBJHANDLE>& all = Vessels();
    positions.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        VECTOR3 pos{0.0, 0.0, 0.0};
        if (all[i] != nullptr) {
            oapiGetGlobalPos(all[i], &pos);
        }
        positions[i] = pos;
    }
    positionsGeneration = depth > 0 ? generation : 0;
    return positions;
}

}  // namespace Corvex::Util
