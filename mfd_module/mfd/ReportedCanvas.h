// What the display modes draw, told to a diagnostics sink that takes pictures
// (library/util/Diagnostics.h): a host that cannot read its displays back (the simulator draws
// them on its own surfaces) learns from these reports what each display shows. Without such a
// sink a mode draws straight on the host's canvas and nothing is kept.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "library/util/Diagnostics.h"
#include "platform/DisplayMode.h"

// A mode's display object was made for `vessel`'s display of `width` × `height` pixels, or is
// being destroyed; the object names the display in the reports that follow.
void ReportDisplayOpened(const DisplayMode* mode, VESSEL* vessel, int width, int height);
void ReportDisplayClosed(const DisplayMode* mode);

// The host's canvas for one Update of `mode`: every call is passed on, and while a sink takes
// pictures the texts and lines are kept and reported as one picture when the Update ends (the
// canvas goes out of scope). The host's title is drawn, not kept: it is the host's, not the
// mode's.
class ReportedCanvas final : public DisplayCanvas {
public:
    ReportedCanvas(DisplayCanvas& host, const DisplayMode* mode);
    ~ReportedCanvas() override;
    ReportedCanvas(const ReportedCanvas&) = delete;
    ReportedCanvas& operator=(const ReportedCanvas&) = delete;

    const void* Surface() const override { return host_.Surface(); }
    Cell CharacterCell() override { return host_.CharacterCell(); }
    void Text(int x, int y, const char* text, int length) override;
    void SetTextColour(DisplayColour colour) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Title(const char* title) override { host_.Title(title); }
    void SelectDefaults() override { host_.SelectDefaults(); }

private:
    struct KeptText {
        int x, y;
        DisplayColour colour;
        std::string text;
    };

    DisplayCanvas& host_;
    const DisplayMode* mode_;
    const ZentrelDiagnostics* sink_;  // null unless the installed sink takes pictures
    DisplayColour colour_ = 0;
    std::vector<KeptText> texts_;
    std::vector<ZentrelDrawnLine> lines_;
};
