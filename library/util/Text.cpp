// FormatDistance for the lists and texts, and JoinTokens for the lines of the configuration files.
#include "library/util/Text.h"

#include <cstdio>
#include <cstring>

void FormatDistance(double value, char* out, std::size_t size, int width) {
    static const char kPrefixes[] = {'\0', 'K', 'M', 'G', 'T'};
    if (out == nullptr || size == 0) {
        return;
    }
    int n = 0;
    // The limit is 999 rather than 1000 because "%.0f" rounds: 999.6 would otherwise print as
    // "1000". The bound on n stops at 'T', the last entry of kPrefixes. Negative values never
    // enter the loop and print unscaled.
    while (value > 999 && n < 4) {
        value = value / 1000;
        ++n;
    }
    if (n == 0) {
        std::snprintf(out, size, "%*.0f", width, value);
    } else {
        // The letter takes one of the `width` columns: at width 5, 1.5e6 becomes 1.5 with n = 2
        // and prints as "   2M".
        std::snprintf(out, size, "%*.0f%c", width - 1, value, kPrefixes[n]);
    }
}

void FormatDistance(double value, char* out, int width) {
    FormatDistance(value, out, kFormatDistanceMinSize, width);
}

namespace {
bool IsLineSeparator(char c) {
    return c == '\t' || c == ',' || c == '\n' || c == '\r';
}
}  // namespace

void JoinTokens(char* line, char* out, std::size_t size) {
    if (out == nullptr || size == 0) {
        return;
    }
    out[0] = '\0';
    if (line == nullptr) {
        return;
    }
    std::size_t length = 0;
    auto append = [&](const char* text, std::size_t n) {
        // `length` never exceeds size - 1, so this subtraction cannot wrap and the terminator
        // always has its place.
        std::size_t room = size - 1 - length;
        if (n > room) {
            n = room;
        }
        std::memcpy(out + length, text, n);
        length += n;
        out[length] = '\0';
    };
    const char* p = line;
    bool first = true;
    while (*p != '\0') {
        while (*p != '\0' && IsLineSeparator(*p)) {
            ++p;
        }
        // Ending here, before any space is appended, keeps trailing separators from leaving a
        // space at the end.
        if (*p == '\0') {
            break;
        }
        const char* token = p;
        while (*p != '\0' && !IsLineSeparator(*p)) {
            ++p;
        }
        if (!first) {
            append(" ", 1);
        }
        append(token, static_cast<std::size_t>(p - token));
        first = false;
    }
}

void JoinTokens(char* line, char* out) {
    if (out == nullptr) {
        return;
    }
    if (line == nullptr) {
        out[0] = '\0';
        return;
    }
    // The line's own length is enough because each joining space stands for at least one
    // separator: "A,,B" takes four characters, "A B" three.
    JoinTokens(line, out, std::strlen(line) + 1);
}
