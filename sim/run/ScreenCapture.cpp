#include "sim/run/ScreenCapture.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "sim/host/Vessel.h"

namespace zsim {

namespace {
static_assert(sizeof(zsim::Cell) == sizeof(ScreenCell) && sizeof(ScreenCell) == 4);
static_assert(offsetof(zsim::Cell, ch) == offsetof(ScreenCell, ch) &&
              offsetof(zsim::Cell, red) == offsetof(ScreenCell, colour) + offsetof(Rgb, r) &&
              offsetof(zsim::Cell, green) == offsetof(ScreenCell, colour) + offsetof(Rgb, g) &&
              offsetof(zsim::Cell, blue) == offsetof(ScreenCell, colour) + offsetof(Rgb, b));
static_assert(std::is_trivially_copyable_v<zsim::Cell> && std::is_trivially_copyable_v<ScreenCell>);

Rgb ToRgb(COLORREF c) {
    return {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
            static_cast<std::uint8_t>(GetBValue(c))};
}

// Brings `s` up to what the display shows, writing only what differs; true when anything did
// (the capture number aside).
bool Recapture(const zsim::Display& display, ScreenImage& s) {
    bool changed = false;
    const auto update = [&changed](auto& field, const auto& value) {
        if (!(field == value)) {
            field = value;
            changed = true;
        }
    };
    const zsim::DrawingSurface& surface = display.Surface();
    update(s.vessel, display.GetVessel().Name());
    update(s.display, display.Index() + 1);
    if (display.IsOpen()) {
        update(s.mode, display.ModeName());
    } else if (!s.mode.empty()) {
        s.mode.clear();
        changed = true;
    }
    update(s.width, surface.Width());
    update(s.height, surface.Height());
    update(s.charWidth, zsim::DrawingSurface::kCharWidth);
    update(s.charHeight, zsim::DrawingSurface::kCharHeight);
    if (s.columns != surface.Columns() || s.rows != surface.Rows() ||
        s.cells.size() != surface.Cells().size()) {
        s.Resize(surface.Columns(), surface.Rows());
        changed = true;
    }
    // Both grids are rows x columns, row by row, and a surface's cell is laid out as a
    // capture's: a whole grid is compared, and copied when it differs, at once. Most captures
    // follow a redraw of the same picture.
    const std::vector<zsim::Cell>& cells = surface.Cells();
    const std::size_t bytes = cells.size() * sizeof(zsim::Cell);
    if (bytes != 0 && std::memcmp(s.cells.data(), cells.data(), bytes) != 0) {
        std::memcpy(static_cast<void*>(s.cells.data()), cells.data(), bytes);
        changed = true;
    }
    const std::vector<zsim::LineSegment>& lines = surface.Lines();
    if (s.lines.size() != lines.size()) {
        s.lines.resize(lines.size());
        changed = true;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const zsim::LineSegment& l = lines[i];
        ScreenLine& kept = s.lines[i];
        const ScreenLine line{l.x1, l.y1, l.x2, l.y2, ToRgb(l.colour)};
        if (kept.x0 != line.x0 || kept.y0 != line.y0 || kept.x1 != line.x1 || kept.y1 != line.y1 ||
            !(kept.colour == line.colour)) {
            kept = line;
            changed = true;
        }
    }
    const auto& labels = display.ButtonLabels();
    for (size_t b = 0; b < s.labels.size(); ++b) {
        if (b < labels.size()) {
            update(s.labels[b], labels[b]);
        } else if (!s.labels[b].empty()) {
            s.labels[b].clear();
            changed = true;
        }
    }
    return changed;
}
}  // namespace

ScreenImage CaptureDisplay(const zsim::Display& display) {
    ScreenImage s;
    CaptureDisplay(display, s);
    return s;
}

void CaptureDisplay(const zsim::Display& display, ScreenImage& s) {
    Recapture(display, s);
    s.capture = 0;
}

const ScreenImage& CaptureDisplayCached(const zsim::Display& display, CachedCapture& cache) {
    const std::uint64_t surfaceVersion = display.Surface().Version();
    const std::uint64_t displayVersion = display.Version();
    if (cache.display != &display || cache.surfaceVersion != surfaceVersion ||
        cache.displayVersion != displayVersion) {
        // A redraw that drew the same as before (a display redraws every second whatever it
        // shows) keeps the capture's number: the image is the same, so whoever read it may keep
        // what it read.
        const bool changed = Recapture(display, cache.image);
        if (changed || cache.display != &display || cache.image.capture == 0) {
            // One count for every cache in the process, so no two captures share a number.
            static std::atomic<std::uint64_t> captures{0};
            cache.image.capture = ++captures;
        }
        cache.display = &display;
        cache.surfaceVersion = surfaceVersion;
        cache.displayVersion = displayVersion;
    }
    return cache.image;
}

}  // namespace zsim
