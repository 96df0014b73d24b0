/*
 * Searches a directory in one go: the POSIX First reads and sorts all matching names, closes the
 * directory, and then hands out the first. Next continues through that stored list, so later
 * changes on disk do not show. Both share the list and its position, and a new First discards what
 * was left of the old search.
 */
#include "platform/DirectorySearch.h"

#if !defined(_WIN32)
#include <dirent.h>
#endif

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
        // Tested before the literal comparison, so a '*' in the text cannot use up the wildcard.
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == '?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (star != nullptr) {
            // On a mismatch the last '*' takes one more character and matching restarts behind it.
            // For "*.trf" on "a.b.trf" the first '.' fails at 'b', and the retry from the second
            // '.' succeeds.
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing: "a*" accepts "a", while "a*b" still has 'b' left and
    // fails.
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

// Windows lists directories with its own kernel calls (DirectorySearchWin32.cpp).
#if !defined(_WIN32)
bool DirectorySearch::First(const char* pattern, char* name, std::size_t size) {
    matches_.clear();
    next_ = 0;
    if (pattern == nullptr) {
        return false;
    }
    const std::string full(pattern);
    const std::size_t slash = full.find_last_of('/');
    // No slash: the working directory; "/x*": the root directory itself.
    const std::string directory =
        slash == std::string::npos ? std::string(1, '.') : full.substr(0, slash == 0 ? 1 : slash);
    const std::string wildcard = slash == std::string::npos ? full : full.substr(slash + 1);
    // A pattern ending in a slash names no entry to look for.
    if (wildcard.empty()) {
        return false;
    }
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return false;
    }
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        if (Matches(wildcard.c_str(), entry->d_name)) {
            matches_.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    std::sort(matches_.begin(), matches_.end());
    return CopyNext(name, size);
}
#endif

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
