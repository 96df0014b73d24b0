#include "sim/win32/PosixCompat.h"

#include <direct.h>
#include <io.h>

#include <cerrno>
#include <cstring>

extern "C" char* mkdtemp(char* pattern) {
    if (pattern == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    const std::size_t length = std::strlen(pattern);
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    // _mktemp_s picks a name not in use yet; another process may take it before _mkdir, so try
    // a few names.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::memcpy(pattern + length - 6, "XXXXXX", 6);
        if (_mktemp_s(pattern, length + 1) != 0) {
            errno = EEXIST;
            return nullptr;
        }
        if (_mkdir(pattern) == 0) {
            return pattern;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}
