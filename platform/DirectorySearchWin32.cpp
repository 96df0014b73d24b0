// The Windows half of the directory search: FindFirstFileA and FindNextFileA.
//
// The kernel does the matching, with its own rules: case is ignored, and a pattern may also match
// an entry's short 8.3 name. The shared half sorts the listing (DirectorySearch.cpp), because the
// order the file system returns differs between NTFS, FAT and Wine's view of a Linux directory,
// and the configuration loader must see the files in one order everywhere.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/DirectorySearch.h"

namespace Platform {

bool DirectorySearch::List(const char* pattern, std::vector<std::string>& names) {
    std::string native(pattern);
    std::replace(native.begin(), native.end(), '/', '\\');
    const std::size_t slash = native.find_last_of('\\');
    if (native.empty() || slash == native.size() - 1) {
        return false;
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(native.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0) {
            continue;
        }
        names.emplace_back(entry.cFileName);
    } while (FindNextFileA(search, &entry) != FALSE);
    FindClose(search);
    return true;
}

}  // namespace Platform
