/*
 * Loads shared libraries with dlopen and keeps the last failure's text per thread, since dlerror
 * yields each message only once.
 */
#include "platform/ModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>

namespace Platform {

namespace {
thread_local char lastError[512] = "";

void Remember(const char* text) {
    std::snprintf(lastError, sizeof lastError, "%s", text != nullptr ? text : "");
}
}  // namespace

ModuleHandle LoadModule(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        Remember("empty module path");
        return nullptr;
    }
    // Discards an error left by an earlier call, so the text remembered below belongs to this
    // dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        Remember(dlerror());
    } else {
        Remember("");
    }
    return module;
}

void* FindExport(ModuleHandle module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(module, name);
    // Success leaves the remembered text as it was, unlike LoadModule, which clears it.
    if (symbol == nullptr) {
        Remember(dlerror());
    }
    return symbol;
}

void ReleaseModule(ModuleHandle module) {
    if (module != nullptr) {
        dlclose(module);
    }
}

const char* LastModuleError() {
    return lastError;
}

}  // namespace Platform
