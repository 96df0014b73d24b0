// The layouts of the structures the modules and the host hand each other by address, checked when
// the modules compile. The figures are the simulator's: the official SDK's headers give them with
// MinGW i686 (`make sdk-check`), the Linux build's with g++ on x86-64 (`make orbiter`), and our own
// declarations in host/ must give the same in the stand-in's builds (Linux, and the Windows stage's
// MinGW i686). A field left out or a packing lost moves everything the host reads after it.
#include <cstddef>

#include "OrbiterAPI.h"

namespace {

// Every figure below for 32-bit pointers (the official simulator) or 64-bit ones (its Linux build
// and the stand-in on Linux).
constexpr bool k64 = sizeof(void*) == 8;
static_assert(sizeof(void*) == 4 || k64);

// The vessel status the modules read with GetStatusEx: the counted lists and the transponder
// after the surface position belong to it, and the host writes them.
static_assert(offsetof(VESSELSTATUS2, status) == (k64 ? 28 : 20));
static_assert(offsetof(VESSELSTATUS2, rpos) == (k64 ? 32 : 24));
static_assert(offsetof(VESSELSTATUS2, surf_hdg) == (k64 ? 144 : 136));
static_assert(offsetof(VESSELSTATUS2, nfuel) == (k64 ? 152 : 144));
static_assert(offsetof(VESSELSTATUS2, xpdr) == (k64 ? 200 : 168));
static_assert(sizeof(VESSELSTATUS2) == (k64 ? 208 : 176));

// A display's button menu, read by the host as a packed table.
static_assert(offsetof(MFDBUTTONMENU, selchar) == (k64 ? 16 : 8));
static_assert(sizeof(MFDBUTTONMENU) == (k64 ? 17 : 9));

// The registration of a display mode.
static_assert(sizeof(MFDMODESPECEX) == (k64 ? 32 : 16));

}  // namespace
