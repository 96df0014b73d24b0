#include <gtest/gtest.h>

#include <cmath>

#include "tests/orbiter/FramePace.h"

namespace zsim::orbiter {
namespace {

// The steps the runs take (the plans' 0.25 s, and 1 s and 2 s under acceleration) and some
// others: the frames from one redraw to the next one due by simulation time must always take
// more wall time than the simulator's cap, however many frames that is.
TEST(FrameFloor, FramesBetweenTwoRedrawsAlwaysOutlastTheCap) {
    for (double step : {0.01, 0.02, 0.1, 0.25, 0.3, 0.5, 0.75, 1.0, 2.0, 8.0}) {
        const double frames = std::ceil(kRedrawInterval / step - 1e-9);
        EXPECT_GT(frames * FrameFloor(step), kRedrawCap) << "step " << step;
        // ...and no more than the cap with its margin: the floor is no slower than it must be.
        EXPECT_LE(FrameFloor(step), 1.25 * kRedrawCap + 1e-12) << "step " << step;
    }
}

TEST(FrameFloor, NoStepNoFloor) {
    EXPECT_EQ(FrameFloor(0.0), 0.0);
    EXPECT_EQ(FrameFloor(-1.0), 0.0);
    EXPECT_EQ(FrameFloor(std::nan("")), 0.0);
}

}  // namespace
}  // namespace zsim::orbiter
