// Reading traffic configuration files, for both layouts (the display module's and the older one
// of the single-module build). Files are read line by line, at most 99 characters at a time (a
// longer line arrives as several lines); the lines of a block, between a begin marker and an end
// marker compared without regard to case, are normalised with JoinTokens. Paths are relative to
// the host's working directory and never cut: a path that does not fit is not opened.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "library/util/Text.h"
#include "platform/DirectorySearch.h"
#include "platform/RegularFile.h"

namespace Corvex::MainController::ConfigFiles {

constexpr int kReadSize = 100;  // 99 characters and a terminator per read
constexpr int kPlanetNameSize = 49;
constexpr std::size_t kPathSize = 256;

inline bool StartsWithNoCase(const char* text, const char* marker) {
    for (; *marker != '\0'; ++text, ++marker) {
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*marker))) {
            return false;
        }
    }
    return true;
}

// Hands out the normalised lines of the blocks of a file, one at a time: the lines after a begin
// marker up to the next end marker. A block that is not closed ends at the end of the file and
// its lines count. Lines outside blocks are skipped.
class BlockReader {
public:
    BlockReader(std::FILE* file, const char* begin, const char* end, bool firstBlockOnly)
        : file(file), begin(begin), end(end), firstBlockOnly(firstBlockOnly) {}

    // False at the end of the file, or after the first block when only that one is read.
    bool Next(char (&out)[kReadSize]) {
        char raw[kReadSize];
        while (!finished && std::fgets(raw, kReadSize, file) != nullptr) {
            if (!inBlock) {
                inBlock = StartsWithNoCase(raw, begin);
                continue;
            }
            if (StartsWithNoCase(raw, end)) {
                inBlock = false;
                finished = firstBlockOnly;
                continue;
            }
            JoinTokens(raw, out, sizeof out);
            return true;
        }
        return false;
    }

private:
    std::FILE* file;
    const char* begin;
    const char* end;
    bool firstBlockOnly;
    bool inBlock = false;
    bool finished = false;
};

// A normalised block line split into its first token and what follows it.
struct BlockLine {
    const char* token = nullptr;  // leading spaces skipped
    std::size_t tokenLength = 0;
    const char* rest = nullptr;  // right after the space that ends the token; null when none

    explicit BlockLine(const char* line) {
        while (*line == ' ') {
            ++line;
        }
        token = line;
        const char* space = std::strchr(line, ' ');
        tokenLength = space != nullptr ? static_cast<std::size_t>(space - line) : std::strlen(line);
        rest = space != nullptr ? space + 1 : nullptr;
    }

    // Keywords are compared by their own length and with regard to case, so a token that
    // begins with the keyword matches ("TWRX" is TWR, "twr" is nothing).
    bool Is(const char* keyword) const {
        const std::size_t n = std::strlen(keyword);
        return tokenLength >= n && std::strncmp(token, keyword, n) == 0;
    }

    // Whether a value follows the token: anything but spaces.
    bool HasValue() const {
        if (rest == nullptr) {
            return false;
        }
        const char* p = rest;
        while (*p == ' ') {
            ++p;
        }
        return *p != '\0';
    }

    // The next space-separated token read as a finite number; false when there is none.
    bool Number(float& value) const {
        float read = 0.0f;
        if (rest == nullptr || std::sscanf(rest, "%f", &read) != 1 || !std::isfinite(read)) {
            return false;
        }
        value = read;
        return true;
    }

    // A frequency value: false when there is no value, so the line changes nothing; a value that
    // is no finite number gives 0 (no controller).
    bool Frequency(float& value) const {
        if (!HasValue()) {
            return false;
        }
        if (!Number(value)) {
            value = 0.0f;
        }
        return true;
    }

    // The rest of the line up to the next ':' or its end, spaces included; empty when nothing
    // follows the token.
    void Text(char* out, std::size_t size) const {
        const char* value = rest != nullptr ? rest : "";
        const std::size_t length = std::strcspn(value, ":");
        std::snprintf(out, size, "%.*s", static_cast<int>(length), value);
    }
};

// False when the path does not fit, so that a cut path is never opened.
template <typename... Args>
bool FormatPath(char (&path)[kPathSize], const char* format, Args... args) {
    const int n = std::snprintf(path, kPathSize, format, args...);
    return n > 0 && static_cast<std::size_t>(n) < kPathSize;
}

// The planet's name as its traffic folder is named.
inline void PlanetName(OBJHANDLE planet, char (&name)[kPlanetNameSize]) {
    name[0] = '\0';
    oapiGetObjectName(planet, name, kPlanetNameSize);
    name[kPlanetNameSize - 1] = '\0';
}

// The path of a file or search pattern `leaf` in a planet's traffic folder, with the planet's
// name (which the folder is named after). False for anything that is no planet and for a path
// that does not fit.
inline bool PlanetTrafficPath(OBJHANDLE body, const char* leaf, char (&name)[kPlanetNameSize],
                              char (&path)[kPathSize]) {
    if (body == nullptr || oapiGetObjectType(body) != OBJTP_PLANET) {
        return false;
    }
    PlanetName(body, name);
    return FormatPath(path, "./Config/%s/Traffic/%s", name, leaf);
}

// Whether a directory search for the path finds anything.
inline bool Listed(const char* path) {
    char found[kPathSize];
    Platform::DirectorySearch search;
    return search.First(path, found, sizeof found);
}

// Opens a configuration file, hands it to `read` and closes it again; nothing when it does not
// open. Only a regular file opens: a FIFO or a device named like a configuration file would hold
// the simulator's thread for ever.
template <typename Read>
void ReadFile(const char* path, Read read) {
    std::FILE* file = Platform::OpenRegularFile(path);
    if (file == nullptr) {
        return;
    }
    read(file);
    std::fclose(file);
}

// Every celestial body in the host's index order.
template <typename Load>
void ForEachBody(Load load) {
    const auto count = static_cast<int>(oapiGetGbodyCount());
    for (int i = 0; i < count; ++i) {
        load(oapiGetGbodyByIndex(i));
    }
}

}  // namespace Corvex::MainController::ConfigFiles
