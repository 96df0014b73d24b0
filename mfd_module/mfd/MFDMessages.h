// The message buffer of one MFD controller and the screen annotation that shows its newest
// lines. A child component of its controller, so the annotation is brought up to date every
// step; the text is rebuilt and handed to the host only in a step after it changed (a line came
// in, the messages were enabled or disabled). Nothing else writes to the annotation (its handle
// never leaves this module), so the host holds the same text at every step as if it were
// rewritten each time.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "OrbiterAPI.h"
#include "library/interfaces/IComponent.h"

class MFDMessages : public Corvex::Interfaces::IComponent {
public:
    static constexpr int kMaxLines = 10;
    static constexpr int kLineLength = 99;         // characters kept of each line
    static constexpr int kShownLines = 5;          // newest lines in the annotation
    static constexpr int kAnnotationLength = 299;  // characters of annotation text

    // The annotation is the controller's; it may be null, in which case lines are only collected.
    // `vessel` names the controller's vessel to a diagnostics sink, which hears every text the
    // annotation is set to (library/util/Diagnostics.h).
    explicit MFDMessages(NOTEHANDLE annotation, std::string vessel = {})
        : annotation(annotation), vessel(std::move(vessel)) {}

    // Shows the newest lines while enabled, or clears the annotation.
    void Update(double simt) override;

    // Drops the oldest line when ten are held, then appends a copy cut to 99 characters.
    void AddMessage(const char* text);
    // Line n, 1-based, oldest first; "" when there is no such line.
    const char* GetMessageLine(int n) const;
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    void Enable() {
        enabled = true;
        stale = true;
    }
    // Clears the annotation at once, so another vessel's annotation can take the screen.
    void Disable();
    bool IsEnabled() const { return enabled; }

private:
    // Sets the annotation's text (null: none) and tells a diagnostics sink.
    void SetText(char* text);

    std::deque<std::string> lines;  // oldest first
    NOTEHANDLE annotation;
    std::string vessel;
    bool enabled = false;
    bool stale = true;  // the annotation's text may differ from what Update would set
};
