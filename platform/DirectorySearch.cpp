// What both halves of the directory search share: starting a search, the wildcard match and
// handing out the sorted names. Each platform lists a directory its own way
// (DirectorySearchPosix.cpp, DirectorySearchWin32.cpp).
#include "platform/DirectorySearch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Platform {

bool DirectorySearch::Matches(const char* pattern, const char* text) {
    if (pattern == nullptr || text == nullptr) {
        return false;
    }
    // Iterative matcher with one backtrack point: the last '*' seen.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == '?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (star != nullptr) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

bool DirectorySearch::First(const char* pattern, char* name, std::size_t size) {
    matches_.clear();
    next_ = 0;
    if (pattern == nullptr || !List(pattern, matches_)) {
        matches_.clear();
        return false;
    }
    // Every file system lists in an order of its own; the loader must see one order everywhere.
    std::sort(matches_.begin(), matches_.end());
    return CopyNext(name, size);
}

bool DirectorySearch::Next(char* name, std::size_t size) {
    return CopyNext(name, size);
}

bool DirectorySearch::CopyNext(char* name, std::size_t size) {
    if (next_ >= matches_.size()) {
        return false;
    }
    // The position advances even without a usable buffer, so a caller can step through matches
    // without taking their names.
    const std::string& match = matches_[next_++];
    if (name != nullptr && size > 0) {
        std::snprintf(name, size, "%s", match.c_str());
    }
    return true;
}

}  // namespace Platform
