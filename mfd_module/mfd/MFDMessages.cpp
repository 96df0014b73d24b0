#include "mfd_module/mfd/MFDMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "library/util/Diagnostics.h"

void MFDMessages::AddMessage(const char* text) {
    if (static_cast<int>(lines.size()) >= kMaxLines) {
        lines.pop_front();
    }
    const char* source = text ? text : "";
    lines.emplace_back(source, strnlen(source, kLineLength));
    stale = true;
}

const char* MFDMessages::GetMessageLine(int n) const {
    if (n < 1 || n > static_cast<int>(lines.size())) {
        return "";
    }
    return lines[static_cast<size_t>(n - 1)].c_str();
}

void MFDMessages::Disable() {
    enabled = false;
    stale = true;
    if (annotation) {
        SetText(nullptr);
    }
}

void MFDMessages::Update(double) {
    if (!annotation || !stale) {
        return;
    }
    stale = false;
    if (!enabled || lines.empty()) {
        SetText(nullptr);
        return;
    }
    // The newest five lines, oldest at the top, each ending in a newline. The text is cut at its
    // limit: a line that does not fit completely is cut there and nothing follows it.
    const int count = static_cast<int>(lines.size());
    const int first = std::max(1, count - (kShownLines - 1));
    std::string text;
    for (int n = first; n <= count; ++n) {
        text.append(lines[static_cast<size_t>(n - 1)]);
        text.push_back('\n');
    }
    if (text.size() > static_cast<size_t>(kAnnotationLength)) {
        text.resize(static_cast<size_t>(kAnnotationLength));
    }
    // The SDK takes the text as char*; the host copies it.
    SetText(text.data());
}

void MFDMessages::SetText(char* text) {
    oapiAnnotationSetText(annotation, text);
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink != nullptr && sink->annotation != nullptr) {
        const ZentrelAnnotationText event{oapiGetSimTime(), vessel.c_str(), text};
        sink->annotation(sink->context, &event);
    }
}
