/*
 * Turns a ScreenImage into an RGB picture in memory and, through WritePng, into a PNG file. Render
 * paints in layers, frame first, then cells, lines and buttons, all through a Canvas that clips to
 * the picture. Glyph bitmaps come from FreeType once per size and character and stay in the Fonts
 * cache as long as the renderer lives. Without a face, cells become plain blocks and buttons stay
 * blank, but a picture is still made.
 */
#include "sim/output/PngRenderer.h"

#include <ft2build.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include FT_FREETYPE_H

namespace zsim {

namespace {

const Rgb kFrame{52, 55, 61};
const Rgb kFrameEdge{84, 88, 96};
const Rgb kScreen{4, 10, 6};
const Rgb kButton{78, 82, 90};
const Rgb kButtonEdge{120, 124, 132};
const Rgb kLabel{230, 230, 210};

// A coverage bitmap, one byte per pixel, rows packed without padding. left runs from the pen to
// the first column, top from the baseline up to the first row.
struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<std::uint8_t> alpha;
};

// Holds only a reference: the Picture must outlive it, and rgb must have its full size before the
// first Put.
class Canvas {
public:
    explicit Canvas(Picture& p) : p_(p) {}
    void Put(int x, int y, Rgb c, int alpha = 255) {
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height)
            return;
        std::uint8_t* px = &p_.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p_.width) +
                                    static_cast<size_t>(x)) *
                                   3];
        // Integer blend in which 255 replaces the old value and 0 keeps it. Red 230 at alpha 128
        // over 52 gives (52 * 127 + 230 * 128) / 255 = 141.
        px[0] = static_cast<std::uint8_t>((px[0] * (255 - alpha) + c.r * alpha) / 255);
        px[1] = static_cast<std::uint8_t>((px[1] * (255 - alpha) + c.g * alpha) / 255);
        px[2] = static_cast<std::uint8_t>((px[2] * (255 - alpha) + c.b * alpha) / 255);
    }
    void Fill(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Put(i, j, c);
    }
    // The outline lies inside the w by h rectangle, so a Box after a Fill of the same size
    // recolours its border pixels.
    void Box(int x, int y, int w, int h, Rgb c) {
        for (int i = x; i < x + w; ++i) {
            Put(i, y, c);
            Put(i, y + h - 1, c);
        }
        for (int j = y; j < y + h; ++j) {
            Put(x, j, c);
            Put(x + w - 1, j, c);
        }
    }
    // Bresenham's algorithm for any direction, both ends included. From (0,0) to (4,2), err starts
    // at 4 - 2 = 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    void Line(int x0, int y0, int x1, int y1, Rgb c) {
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Put(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                break;
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    void Draw(const Glyph& g, int penX, int baseline, Rgb c) {
        for (int j = 0; j < g.rows; ++j)
            for (int i = 0; i < g.width; ++i) {
                // alpha is indexed with width as the row stride, which holds because Get removes
                // FreeType's padding.
                int a = g.alpha[static_cast<size_t>(j) * static_cast<size_t>(g.width) +
                                static_cast<size_t>(i)];
                if (a)
                    Put(penX + g.left + i, baseline - g.top + j, c, a);
            }
    }

private:
    Picture& p_;
};

}  // namespace

// One face at two sizes: the screen's cells and the smaller button labels.
struct PngRenderer::Fonts {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Map entries keep their address when others are added, so a pointer from Get stays good while
    // Fonts exists.
    std::map<std::pair<int, char>, Glyph> cache;

    ~Fonts() {
        // The face goes first: FT_Done_FreeType also frees the faces of its library, and the
        // pointer would dangle.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The result is never null. A character that cannot be loaded is cached as an empty Glyph,
    // which draws nothing and is not tried again.
    const Glyph* Get(char ch, int pixels) {
        auto key = std::make_pair(pixels, ch);
        auto it = cache.find(key);
        if (it != cache.end())
            return &it->second;
        Glyph g;
        // Both sizes share one face, so the size is set before each load. The unsigned char cast
        // keeps bytes above 127 from becoming huge character codes.
        if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0 &&
            FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER) == 0) {
            // The slot belongs to the face and is overwritten by the next load, hence the copy.
            // Its rows lie pitch bytes apart, which can be more than width.
            FT_GlyphSlot slot = face->glyph;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
            for (int j = 0; j < g.rows; ++j)
                for (int i = 0; i < g.width; ++i)
                    g.alpha[static_cast<size_t>(j) * static_cast<size_t>(g.width) +
                            static_cast<size_t>(i)] =
                        slot->bitmap.buffer[j * slot->bitmap.pitch + i];
        }
        return &cache.emplace(key, std::move(g)).first->second;
    }

    // Scales font units to pixels, rounding down: 1900 units in an em of 2000 give 14 at 15
    // pixels.
    int Ascender(int pixels) const {
        if (!face)
            return pixels;
        return static_cast<int>(face->ascender * pixels / face->units_per_EM);
    }
};

PngRenderer::PngRenderer(const std::string& fontPath) : fonts_(std::make_unique<Fonts>()) {
    if (FT_Init_FreeType(&fonts_->library) != 0) {
        fonts_->library = nullptr;
        error_ = "FreeType could not be initialised";
        return;
    }
    if (FT_New_Face(fonts_->library, fontPath.c_str(), 0, &fonts_->face) != 0) {
        // Ready and ~Fonts both go by this pointer, so after a failure it has to be null.
        fonts_->face = nullptr;
        error_ = "font " + fontPath + " could not be loaded";
    }
}

PngRenderer::~PngRenderer() = default;

bool PngRenderer::Ready() const {
    return fonts_->face != nullptr;
}

Picture PngRenderer::Render(const ScreenImage& s) {
    Picture p;
    // A 400 by 400 screen gives a picture of 528 by 448.
    p.width = s.width + 2 * kSide;
    p.height = s.height + 2 * kTopBottom;
    p.rgb.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3, 0);
    Canvas canvas(p);
    canvas.Fill(0, 0, p.width, p.height, kFrame);
    canvas.Box(0, 0, p.width, p.height, kFrameEdge);
    canvas.Fill(kSide, kTopBottom, s.width, s.height, kScreen);
    // One pixel outside the screen area, so the edge covers no cell.
    canvas.Box(kSide - 1, kTopBottom - 1, s.width + 2, s.height + 2, kFrameEdge);

    // Screen glyphs sized so that one advance fits a cell (a monospaced face advances 0.6 em).
    int cellPixels = std::max(6, std::min(s.charHeight - 1, s.charWidth * 10 / 6));
    int ascender = fonts_->Ascender(cellPixels);
    // Default cells of 10 by 16 give a glyph size of min(15, 16) = 15, and the one spare pixel
    // halves to top = 0.
    int top = (s.charHeight - cellPixels) / 2;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const ScreenCell& cell = s.At(r, c);
            if (cell.ch == ' ' || cell.ch == '\0')
                continue;
            int x = kSide + c * s.charWidth;
            int y = kTopBottom + r * s.charHeight;
            if (!Ready()) {
                // A block stands in for the character, inset so that neighbours stay apart: 6 by
                // 10 pixels in a 10 by 16 cell.
                canvas.Fill(x + 2, y + 3, s.charWidth - 4, s.charHeight - 6, cell.colour);
                continue;
            }
            canvas.Draw(*fonts_->Get(cell.ch, cellPixels), x, y + top + ascender, cell.colour);
        }
    }
    for (const ScreenLine& l : s.lines) {
        // Ends are clamped one by one to keep lines off the frame: x = 450 on a 400 wide screen
        // becomes 399 + 64 = 463. A line that leaves the screen may change its slope. Clamping
        // needs a width and height of at least 1.
        auto clampX = [&](int x) { return std::clamp(x, 0, s.width - 1) + kSide; };
        auto clampY = [&](int y) { return std::clamp(y, 0, s.height - 1) + kTopBottom; };
        canvas.Line(clampX(l.x0), clampY(l.y0), clampX(l.x1), clampY(l.y1), l.colour);
    }

    // Six buttons down each side of the screen, their labels on them.
    const int buttonW = kSide - 14, buttonH = 26, labelPixels = 12;
    int labelAscender = fonts_->Ascender(labelPixels);
    for (int b = 0; b < 12; ++b) {
        int row = b % 6;
        int x = b < 6 ? 7 : p.width - 7 - buttonW;
        // Buttons are centred on the odd twelfths of the screen height. At 400 pixels, row 0
        // starts at 24 + 33 - 13 = 44 and row 5 at 24 + 366 - 13 = 377.
        int y = kTopBottom + (2 * row + 1) * s.height / 12 - buttonH / 2;
        canvas.Fill(x, y, buttonW, buttonH, kButton);
        canvas.Box(x, y, buttonW, buttonH, kButtonEdge);
        const std::string& label = s.labels[static_cast<size_t>(b)];
        if (label.empty() || !Ready())
            continue;
        // Comes to 8 pixels, so a label of four characters is 32 wide and leaves 9 on either side
        // of a 50 pixel button.
        int advance = labelPixels * 6 / 10 + 1;
        int textW = static_cast<int>(label.size()) * advance;
        int penX = x + (buttonW - textW) / 2;
        int baseline = y + (buttonH - labelPixels) / 2 + labelAscender - 1;
        for (char ch : label) {
            canvas.Draw(*fonts_->Get(ch, labelPixels), penX, baseline, kLabel);
            penX += advance;
        }
    }
    return p;
}

namespace {

// Writes an RGB picture with libpng. Flat screens with a little text compress well with zlib's
// fastest level and no per-row filter search, which made the writing the dearest part of a run.
// 0, or the errno of the first failure (EIO when libpng failed without one).
int WriteRgbPng(const Picture& p, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return errno != 0 ? errno : EIO;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero and
    // skips the block. written is set after the last call that can jump, so it is still false
    // then.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(p.width),
                     static_cast<png_uint_32>(p.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < p.height; ++y) {
            png_write_row(
                png, &p.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) * 3]);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    int failure = std::ferror(file) != 0 || !written ? (errno != 0 ? errno : EIO) : 0;
    // fclose writes out what stdio still holds, so a full disk may show up only here. An earlier
    // failure keeps its place.
    if (std::fclose(file) != 0 && failure == 0)
        failure = errno != 0 ? errno : EIO;
    if (failure != 0)
        std::remove(path.c_str());  // a picture cut short is no picture
    return failure;
}

}  // namespace

bool PngRenderer::WritePng(const ScreenImage& screen, const std::string& path) {
    const Picture p = Render(screen);
    // WriteRgbPng consults errno even when libpng failed for reasons of its own; a value left from
    // before this call would give a misleading message.
    errno = 0;
    if (int failure = WriteRgbPng(p, path); failure != 0) {
        // Replaces a font message from the constructor; Ready does not depend on error_.
        error_ = "cannot write " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace zsim
