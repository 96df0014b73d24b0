// Pictures of displays: the screen's character cells drawn with a monospaced TrueType font, its
// line segments, and the cockpit frame around it with the six button labels on each side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/output/Screen.h"

namespace zsim {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width × height × 3, row by row from the top
};

class PngRenderer {
public:
    static constexpr const char* kDefaultFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    explicit PngRenderer(const std::string& fontPath = kDefaultFont);
    ~PngRenderer();
    PngRenderer(const PngRenderer&) = delete;
    PngRenderer& operator=(const PngRenderer&) = delete;

    // False when the font could not be loaded; Error() says why. Pictures are then drawn without
    // glyphs (frame, lines and cell boxes only).
    bool Ready() const;
    const std::string& Error() const { return error_; }

    Picture Render(const ScreenImage& screen);
    // Writes the picture as PNG; false (with Error()) when the file cannot be written.
    bool WritePng(const ScreenImage& screen, const std::string& path);

    // Frame sizes around the screen, pixels.
    static constexpr int kSide = 64;
    static constexpr int kTopBottom = 24;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    std::string error_;
};

}  // namespace zsim
