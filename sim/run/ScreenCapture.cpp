#include "sim/run/ScreenCapture.h"

#include <atomic>

#include "sim/host/Vessel.h"

namespace zsim {

namespace {
Rgb ToRgb(COLORREF c) {
    return {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
            static_cast<std::uint8_t>(GetBValue(c))};
}
}  // namespace

ScreenImage CaptureDisplay(const zsim::Display& display) {
    ScreenImage s;
    CaptureDisplay(display, s);
    return s;
}

void CaptureDisplay(const zsim::Display& display, ScreenImage& s) {
    const zsim::DrawingSurface& surface = display.Surface();
    s.vessel = display.GetVessel().Name();
    s.display = display.Index() + 1;
    if (display.IsOpen())
        s.mode = display.ModeName();
    else
        s.mode.clear();
    s.width = surface.Width();
    s.height = surface.Height();
    s.charWidth = zsim::DrawingSurface::kCharWidth;
    s.charHeight = zsim::DrawingSurface::kCharHeight;
    s.Resize(surface.Columns(), surface.Rows());
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const zsim::Cell& cell = surface.At(r, c);
            s.At(r, c) = {cell.ch, ToRgb(cell.colour)};
        }
    s.lines.clear();
    for (const zsim::LineSegment& l : surface.Lines())
        s.lines.push_back({l.x1, l.y1, l.x2, l.y2, ToRgb(l.colour)});
    const auto& labels = display.ButtonLabels();
    for (size_t b = 0; b < s.labels.size(); ++b) {
        if (b < labels.size())
            s.labels[b] = labels[b];
        else
            s.labels[b].clear();
    }
    s.capture = 0;
}

const ScreenImage& CaptureDisplayCached(const zsim::Display& display, CachedCapture& cache) {
    const std::uint64_t surfaceVersion = display.Surface().Version();
    const std::uint64_t displayVersion = display.Version();
    if (cache.display != &display || cache.surfaceVersion != surfaceVersion ||
        cache.displayVersion != displayVersion) {
        CaptureDisplay(display, cache.image);
        // One count for every cache in the process, so no two captures share a number.
        static std::atomic<std::uint64_t> captures{0};
        cache.image.capture = ++captures;
        cache.display = &display;
        cache.surfaceVersion = surfaceVersion;
        cache.displayVersion = displayVersion;
    }
    return cache.image;
}

}  // namespace zsim
