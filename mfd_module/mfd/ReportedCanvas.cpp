/*
 * Passes a display mode's drawing on to the host's canvas and, when the diagnostics sink has a
 * displayDrawn hook, collects the same texts and lines for a report. The sink is looked up once,
 * in the constructor, and the destructor hands the collected lists over as a single frame, so one
 * canvas object stands for one picture. Opening and closing of a display go out separately,
 * through hooks that may each be absent.
 */
#include "mfd_module/mfd/ReportedCanvas.h"

#include <cstring>

#include "VesselAPI.h"

namespace {

const ZentrelDiagnostics* PictureSink() {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    return sink != nullptr && sink->displayDrawn != nullptr ? sink : nullptr;
}

// Red sits in the lowest byte, then green, then blue: 0xC08040 splits into red 64, green 128 and
// blue 192.
unsigned char Red(DisplayColour c) {
    return static_cast<unsigned char>(c & 0xff);
}
unsigned char Green(DisplayColour c) {
    return static_cast<unsigned char>((c >> 8) & 0xff);
}
unsigned char Blue(DisplayColour c) {
    return static_cast<unsigned char>((c >> 16) & 0xff);
}

}  // namespace

void ReportDisplayOpened(const DisplayMode* mode, VESSEL* vessel, int width, int height) {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink == nullptr || sink->displayOpened == nullptr) {
        return;
    }
    const ZentrelDisplayOpened event{mode, vessel != nullptr ? vessel->GetName() : "", width,
                                     height};
    sink->displayOpened(sink->context, &event);
}

void ReportDisplayClosed(const DisplayMode* mode) {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink != nullptr && sink->displayClosed != nullptr) {
        sink->displayClosed(sink->context, mode);
    }
}

ReportedCanvas::ReportedCanvas(DisplayCanvas& host, const DisplayMode* mode)
    : host_(host), mode_(mode), sink_(PictureSink()) {}

ReportedCanvas::~ReportedCanvas() {
    // Without a surface no picture is reported, even if texts or lines were kept.
    if (sink_ == nullptr || host_.Surface() == nullptr) {
        return;
    }
    // Only now are the kept texts final, so the pointers into them stay valid for the report.
    std::vector<ZentrelDrawnText> texts;
    texts.reserve(texts_.size());
    for (const KeptText& t : texts_) {
        texts.push_back({t.x, t.y, Red(t.colour), Green(t.colour), Blue(t.colour), t.text.c_str()});
    }
    const Cell cell = host_.CharacterCell();
    ZentrelDisplayFrame frame{};
    frame.simt = oapiGetSimTime();
    frame.display = mode_;
    frame.width = mode_->GetWidth();
    frame.height = mode_->GetHeight();
    frame.charWidth = cell.width;
    frame.charHeight = cell.height;
    frame.textCount = static_cast<int>(texts.size());
    frame.texts = texts.data();
    frame.lineCount = static_cast<int>(lines_.size());
    frame.lines = lines_.data();
    // The frame points into this canvas and into a local list, all gone once the destructor ends,
    // so a sink must copy what it wants to keep.
    sink_->displayDrawn(sink_->context, &frame);
}

void ReportedCanvas::Text(int x, int y, const char* text, int length) {
    host_.Text(x, y, text, length);
    if (sink_ != nullptr && text != nullptr && length > 0) {
        // The copy ends at a terminator inside the given length: "ABC" with length 10 keeps three
        // characters.
        texts_.push_back(
            {x, y, colour_, std::string(text, strnlen(text, static_cast<size_t>(length)))});
    }
}

void ReportedCanvas::SetTextColour(DisplayColour colour) {
    // Remembered because each kept text carries the colour in force when it was drawn.
    colour_ = colour;
    host_.SetTextColour(colour);
}

void ReportedCanvas::Line(int x1, int y1, int x2, int y2) {
    host_.Line(x1, y1, x2, y2);
    if (sink_ != nullptr) {
        // The pen is the host's default, whose colour the mode does not know.
        lines_.push_back({x1, y1, x2, y2, 0, 0, 0});
    }
}
