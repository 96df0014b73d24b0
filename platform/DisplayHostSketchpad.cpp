// The drawing kind of displays that draw on a sketchpad: the host's display object is an MFD2,
// and its Update hands the mode a canvas over the sketchpad the host passes in, with the host's
// display font 0 and pen 0 selected. The simulator's Linux build knows no other kind; the
// official simulator's newer graphics clients prefer it; the stand-in hosts it as well.
#include <cstdint>

#include "DrawAPI.h"
#include "MFDAPI.h"
#include "platform/DisplayMode.h"
#include "platform/HostDisplay.h"

namespace {

class SketchpadCanvas final : public DisplayCanvas {
public:
    SketchpadCanvas(const MFD2& display, oapi::Sketchpad* skp) : display_(display), skp_(skp) {}

    const void* Surface() const override { return skp_; }

    // Height in the low 16 bits, average width in the high 16 bits.
    Cell CharacterCell() override {
        const auto size = static_cast<std::uint32_t>(skp_->GetCharSize());
        return {static_cast<int>((size >> 16) & 0xFFFF), static_cast<int>(size & 0xFFFF)};
    }

    void Text(int x, int y, const char* text, int length) override {
        skp_->Text(x, y, text, length);
    }

    void SetTextColour(DisplayColour colour) override { skp_->SetTextColor(colour); }

    void Line(int x1, int y1, int x2, int y2) override {
        skp_->MoveTo(x1, y1);
        skp_->LineTo(x2, y2);
    }

    void Title(const char* title) override { display_.Title(skp_, title); }

    void SelectDefaults() override {
        skp_->SetFont(display_.GetDefaultFont(0));
        skp_->SetPen(display_.GetDefaultPen(0));
    }

private:
    const MFD2& display_;
    oapi::Sketchpad* skp_;
};

class SketchpadDisplay final : public HostDisplay<MFD2> {
public:
    using HostDisplay::HostDisplay;

    using MFD2::Update;
    bool Update(oapi::Sketchpad* skp) override {
        if (skp == nullptr) {
            return false;
        }
        SketchpadCanvas canvas(*this, skp);
        Mode()->Update(canvas);
        return true;
    }
};

}  // namespace

MFD* OpenHostDisplay(DisplayMode* mode) {
    auto* display = new SketchpadDisplay(mode);
    mode->host = display;
    return display;
}
