// The message buffer of one MFD controller and the screen annotation that shows its newest
// lines. A child component of its controller, so the annotation is rewritten every step.
#pragma once

#include <deque>
#include <string>

#include "host/OrbiterAPI.h"
#include "library/interfaces/IComponent.h"

class MFDMessages : public Corvex::Interfaces::IComponent {
public:
    static constexpr int kMaxLines = 10;
    static constexpr int kLineLength = 99;         // characters kept of each line
    static constexpr int kShownLines = 5;          // newest lines in the annotation
    static constexpr int kAnnotationLength = 299;  // characters of annotation text

    // The annotation is the controller's; it may be null, in which case lines are only collected.
    explicit MFDMessages(NOTEHANDLE annotation) : annotation(annotation) {}

    // Shows the newest lines while enabled, or clears the annotation.
    void Update(double simt) override;

    // Drops the oldest line when ten are held, then appends a copy cut to 99 characters.
    void AddMessage(const char* text);
    // Line n, 1-based, oldest first; "" when there is no such line.
    const char* GetMessageLine(int n) const;
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    void Enable() { enabled = true; }
    // Clears the annotation at once, so another vessel's annotation can take the screen.
    void Disable();
    bool IsEnabled() const { return enabled; }

private:
    std::deque<std::string> lines;  // oldest first
    NOTEHANDLE annotation;
    bool enabled = false;
};
