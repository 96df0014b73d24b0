// The drawing kind of displays that draw on a device context: the host's display object is an
// MFD, and its Update hands the mode a canvas over the display's device context. The official
// SDK's and the stand-in's MFD; the simulator's Linux build has no device contexts.

#include "MFDAPI.h"
#include "platform/DisplayMode.h"
#include "platform/HostDisplay.h"

namespace {

class GdiCanvas final : public DisplayCanvas {
public:
    GdiCanvas(const MFD& display, HDC hdc) : display_(display), hdc_(hdc) {}

    const void* Surface() const override { return hdc_; }

    Cell CharacterCell() override {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc_, &tm);
        return {static_cast<int>(tm.tmAveCharWidth), static_cast<int>(tm.tmHeight)};
    }

    void Text(int x, int y, const char* text, int length) override {
        TextOut(hdc_, x, y, text, length);
    }

    void SetTextColour(DisplayColour colour) override { SetTextColor(hdc_, colour); }

    void Line(int x1, int y1, int x2, int y2) override {
        MoveToEx(hdc_, x1, y1, nullptr);
        LineTo(hdc_, x2, y2);
    }

    void Title(const char* title) override { display_.Title(hdc_, title); }

    void SelectDefaults() override {
        display_.SelectDefaultFont(hdc_, 0);
        display_.SelectDefaultPen(hdc_, 0);
    }

private:
    const MFD& display_;
    HDC hdc_;
};

class GdiDisplay final : public HostDisplay<MFD> {
public:
    using HostDisplay::HostDisplay;

    void Update(HDC hDC) override {
        GdiCanvas canvas(*this, hDC);
        Mode()->Update(canvas);
    }
};

}  // namespace

MFD* OpenHostDisplay(DisplayMode* mode) {
    auto* display = new GdiDisplay(mode);
    mode->host = display;
    return display;
}
