// The cursor of a list page: the 1-based line of the highlighted entry, 0 for none. The keys move
// it freely; every draw clamps it to what is there before anything is highlighted, so a list
// that shrank or a window that moved never leaves it past the last line.
#pragma once

#include <algorithm>

class ListCursor {
public:
    int Line() const { return line; }
    bool IsOn(int candidate) const { return line == candidate; }
    void Move(int delta) { line += delta; }
    void Set(int next) { line = next; }
    // Not below 0, then not past the `shown` lines, then not past the `count` entries.
    void Clamp(int shown, int count) { line = std::min(std::min(std::max(line, 0), shown), count); }

private:
    int line = 0;
};
