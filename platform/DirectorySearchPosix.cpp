// The POSIX half of the directory search: opendir and readdir, matched with the shared wildcard
// rules (case counts, '*' and '?').
#include <dirent.h>

#include <cstring>
#include <string>

#include "platform/DirectorySearch.h"

namespace Platform {

bool DirectorySearch::List(const char* pattern, std::vector<std::string>& names) {
    const std::string full(pattern);
    const std::size_t slash = full.find_last_of('/');
    // No slash: the working directory; "/x*": the root directory itself.
    const std::string directory =
        slash == std::string::npos ? std::string(1, '.') : full.substr(0, slash == 0 ? 1 : slash);
    const std::string wildcard = slash == std::string::npos ? full : full.substr(slash + 1);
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
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    return true;
}

}  // namespace Platform
