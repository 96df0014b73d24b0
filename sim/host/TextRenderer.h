// Plain-text pictures of what a display shows, for tests and logs: one line per character row
// with trailing spaces trimmed. Colours and lines are left out.
#pragma once

#include <string>
#include <vector>

#include "sim/host/Display.h"
#include "sim/host/DrawingSurface.h"

namespace zsim::TextRenderer {

std::vector<std::string> Rows(const DrawingSurface& surface);
// Rows joined with "\n", trailing empty rows dropped.
std::string Text(const DrawingSurface& surface);
// The rows framed with the button labels: left labels before, right labels after the rows they
// sit beside (buttons 0 to 5 and 6 to 11 spread over the height), and the mode name on top.
std::string Framed(const Display& display);

}  // namespace zsim::TextRenderer
