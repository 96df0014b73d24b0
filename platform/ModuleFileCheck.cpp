/*
 * Turns the platform's verdict on a module file into true or false, with the path and cause as
 * text; an empty path is caught before ModuleFileProblem, which requires one.
 */
#include <cstdio>

#include "platform/ModuleFileProblem.h"
#include "platform/ModuleLoader.h"

namespace Platform {

bool CheckModuleFile(const char* path, char* reason, unsigned size) {
    const char* why =
        path == nullptr || path[0] == '\0' ? "empty module path" : ModuleFileProblem(path);
    if (reason != nullptr && size > 0) {
        if (why != nullptr)
            std::snprintf(reason, size, "%s: %s", path != nullptr ? path : "", why);
        else
            reason[0] = '\0';
    }
    return why == nullptr;
}

}  // namespace Platform
