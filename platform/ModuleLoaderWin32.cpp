// The Windows half of the module loader: LoadLibraryA, GetProcAddress and FreeLibrary.
//
// Paths come from the modules in the configuration's form ("./Modules/Tarnhold.dll"). The kernel
// takes '/' for file names, but the loader documents only '\\' for paths it resolves against the
// working directory, so separators are turned round before the call. A failed load must stay
// silent inside the simulator: critical-error boxes ("the program can't start because ...") are
// switched off for this thread while the loader runs.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/ModuleFileProblem.h"
#include "platform/ModuleLoader.h"

namespace Platform {

namespace {
thread_local char lastError[512] = "";

void Remember(const char* text) {
    std::snprintf(lastError, sizeof lastError, "%s", text != nullptr ? text : "");
}

// "<what>: <system text> (error <code>)": the text is localised and differs between Windows
// and Wine, the code does not.
void RememberSystemError(const char* what, DWORD code) {
    char text[256] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::size_t end = length < sizeof text ? length : sizeof text - 1;
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ')) {
        --end;
    }
    text[end] = '\0';
    std::snprintf(lastError, sizeof lastError, "%s: %s%s(error %lu)", what != nullptr ? what : "",
                  text, end > 0 ? " " : "", static_cast<unsigned long>(code));
}
}  // namespace

// The Windows loader refuses a truncated or corrupt image with an error of its own (it checks
// the headers and sections against the file before mapping), so the file is only checked for
// being there and starting like an image.
const char* ModuleFileProblem(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return "cannot be opened";
    char magic[2] = {};
    const bool image = std::fread(magic, 1, 2, file) == 2 && magic[0] == 'M' && magic[1] == 'Z';
    std::fclose(file);
    return image ? nullptr : "not a module image";
}

ModuleHandle LoadModule(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        Remember("empty module path");
        return nullptr;
    }
    char native[MAX_PATH];
    if (std::snprintf(native, sizeof native, "%s", path) >= static_cast<int>(sizeof native)) {
        Remember("module path too long");
        return nullptr;
    }
    for (char* c = native; *c != '\0'; ++c) {
        if (*c == '/') {
            *c = '\\';
        }
    }
    DWORD previousMode = 0;
    const bool quiet =
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode) != FALSE;
    HMODULE module = LoadLibraryA(native);
    const DWORD code = module == nullptr ? GetLastError() : 0;
    if (quiet) {
        SetThreadErrorMode(previousMode, nullptr);
    }
    if (module == nullptr) {
        RememberSystemError(path, code);
    } else {
        Remember("");
    }
    return reinterpret_cast<ModuleHandle>(module);
}

void* FindExport(ModuleHandle module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    FARPROC symbol = GetProcAddress(static_cast<HMODULE>(module), name);
    if (symbol == nullptr) {
        RememberSystemError(name, GetLastError());
        return nullptr;
    }
    // An export is code or data; callers cast it back to the function type they expect.
    void* address = nullptr;
    static_assert(sizeof address == sizeof symbol);
    std::memcpy(&address, &symbol, sizeof address);
    return address;
}

void ReleaseModule(ModuleHandle module) {
    if (module != nullptr) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

const char* LastModuleError() {
    return lastError;
}

}  // namespace Platform
