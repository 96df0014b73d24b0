/*
 * Formats a module's path and reports whether the buffer held it whole.
 */
#include "platform/ModulePath.h"

#include <cstdio>

namespace Platform {

bool ModulePath(const char* name, char* path, std::size_t size) {
    if (name == nullptr || path == nullptr || size == 0) {
        return false;
    }
    const int length = std::snprintf(path, size, "./Modules/%s%s%s", kModuleFileNaming.prefix, name,
                                     kModuleFileNaming.suffix);
    // The count excludes the terminator: a path of 22 characters needs size 23.
    return length >= 0 && static_cast<std::size_t>(length) < size;
}

}  // namespace Platform
