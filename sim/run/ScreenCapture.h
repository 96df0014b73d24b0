// Reads what a host display shows into the renderer-neutral ScreenImage.
#pragma once

#include <cstdint>

#include "sim/host/Display.h"
#include "sim/output/Screen.h"

namespace zsim {

ScreenImage CaptureDisplay(const zsim::Display& display);
// The same into `image`, whose buffers are reused.
void CaptureDisplay(const zsim::Display& display, ScreenImage& image);

// The last capture of one display, kept with the versions of what it was read from.
struct CachedCapture {
    ScreenImage image;
    const zsim::Display* display = nullptr;
    std::uint64_t surfaceVersion = 0;
    std::uint64_t displayVersion = 0;
};

// Brings `cache` up to date with what the display shows, capturing again only when the surface,
// the mode name or the labels changed since the last capture (the image then gets a new
// `capture` number); returns the image.
const ScreenImage& CaptureDisplayCached(const zsim::Display& display, CachedCapture& cache);

}  // namespace zsim
