// Searching a directory by wildcard, the stand-in for FindFirstFile and FindNextFile.
//
// The pattern's last path component may hold '*' (any run of characters) and '?' (any one
// character); the part before it names the directory ("./Config/Earth/Traffic/*.trf"). Matching
// entries are regular files and directories alike, as on Windows, and come in sorted order so a
// search gives the same sequence on every machine. Names are entry names, not paths.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

class DirectorySearch {
public:
    DirectorySearch() = default;

    // Starts a search; false when the directory cannot be read or nothing matches. On success
    // the first name is copied into `name` (cut to size - 1 characters and terminated).
    bool First(const char* pattern, char* name, std::size_t size);
    // The next match; false when there is none left.
    bool Next(char* name, std::size_t size);

    // True when `text` matches the wildcard `pattern` as a whole.
    static bool Matches(const char* pattern, const char* text);

private:
    std::vector<std::string> matches_;
    std::size_t next_ = 0;

    bool CopyNext(char* name, std::size_t size);
    // The platform's half (DirectorySearchPosix.cpp, DirectorySearchWin32.cpp): appends the names
    // matching `pattern` (not null) in the file system's order; false when the directory cannot
    // be read.
    static bool List(const char* pattern, std::vector<std::string>& names);
};

}  // namespace Platform
