// Pictures of the displays in the Windows host program: none, since FreeType is not available to
// the cross build. The runner still writes each display's text beside where a picture would go.
#include "sim/output/PngRenderer.h"

namespace zsim {

struct PngRenderer::Fonts {};

PngRenderer::PngRenderer(const std::string&)
    : error_("pictures are not drawn by the Windows build (no FreeType)") {}

PngRenderer::~PngRenderer() = default;

bool PngRenderer::Ready() const {
    return false;
}

Picture PngRenderer::Render(const ScreenImage&) {
    return {};
}

bool PngRenderer::WritePng(const ScreenImage&, const std::string&) {
    return false;
}

}  // namespace zsim
