// Captures of a display as the automatic pilot reads them: a capture's number tells a reader
// whether it has seen the picture before, with the real modules drawing.
#include <gtest/gtest.h>

#include "sim/host/Display.h"
#include "sim/host/Vessel.h"
#include "sim/run/ScreenCapture.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace zsim {
namespace {

using test::TempRoot;
using test::TestWorld;

// A display redraws every second whatever it shows: a redraw of the same picture keeps the
// capture's number, a picture that changed (another page) gets a new one, and every capture
// holds what a fresh capture of the display holds.
TEST(ScreenCapture, ANumberChangesOnlyWithThePicture) {
    TempRoot root("capture");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    Vessel* v = w.FindVessel("GL-01");
    w.LoadModule(root.ZentrelPath());
    w.Start();
    Display& display = v->GetDisplay(0);
    ASSERT_TRUE(display.Open("Traffic Control"));
    w.RunFor(20.0);  // booted, located, in contact: the main page stands still

    CachedCapture cache;
    const auto same = [&display](const ScreenImage& a) {
        const ScreenImage b = CaptureDisplay(display);
        if (a.vessel != b.vessel || a.display != b.display || a.mode != b.mode ||
            a.columns != b.columns || a.rows != b.rows || a.labels != b.labels ||
            a.cells.size() != b.cells.size() || a.lines.size() != b.lines.size())
            return false;
        for (std::size_t i = 0; i < a.cells.size(); ++i)
            if (a.cells[i].ch != b.cells[i].ch || !(a.cells[i].colour == b.cells[i].colour))
                return false;
        for (std::size_t i = 0; i < a.lines.size(); ++i)
            if (a.lines[i].x0 != b.lines[i].x0 || a.lines[i].y1 != b.lines[i].y1 ||
                !(a.lines[i].colour == b.lines[i].colour))
                return false;
        return true;
    };
    const std::uint64_t first = CaptureDisplayCached(display, cache).capture;
    EXPECT_NE(first, 0u);
    const int redraws = display.RedrawCount();
    w.RunFor(2.1);
    ASSERT_GE(display.RedrawCount(), redraws + 2);
    EXPECT_EQ(CaptureDisplayCached(display, cache).capture, first);
    EXPECT_TRUE(same(cache.image));

    display.PressButton(5);  // INFO: the information page
    w.Step();
    const ScreenImage& next = CaptureDisplayCached(display, cache);
    EXPECT_NE(next.capture, first);
    EXPECT_TRUE(same(next));
    EXPECT_NE(next.RowText(0).find("Information"), std::string::npos) << next.RowText(0);
}

}  // namespace
}  // namespace zsim
