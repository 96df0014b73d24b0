// Reads what a host display shows into the renderer-neutral ScreenImage.
#pragma once

#include "sim/Display.h"
#include "sim/product/Screen.h"

namespace ZentrelSim {

ScreenImage CaptureDisplay(const zsim::Display& display);

}  // namespace ZentrelSim
