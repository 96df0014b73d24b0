#include "tests/orbiter/FramePace.h"

#include <algorithm>

namespace zsim::orbiter {

double FrameFloor(double step) {
    if (!(step > 0.0))
        return 0.0;
    // A step as long as the interval or longer may redraw in every frame.
    return 1.25 * kRedrawCap * std::min(1.0, step / kRedrawInterval);
}

}  // namespace zsim::orbiter
