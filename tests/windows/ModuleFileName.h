// The file name, without its directory, of the module that holds an address: what dladdr's
// dli_fname gives on Linux, for test modules that log under which name they were loaded.
//
// Test modules include host/OrbiterAPI.h, whose HWND and DWORD are not <windows.h>'s, so the two
// kernel calls are declared here by hand instead of including it.
#pragma once

#if defined(_WIN32)

#include <cstddef>
#include <cstdio>
#include <cstring>

extern "C" {
__declspec(dllimport) int __stdcall GetModuleHandleExA(unsigned long flags, const char* name,
                                                       void** module);
__declspec(dllimport) unsigned long __stdcall GetModuleFileNameA(void* module, char* path,
                                                                 unsigned long size);
}

namespace zsim::test {

// False when the address is in no module; `name` is then left untouched.
inline bool ModuleFileNameOf(const void* address, char* name, std::size_t size) {
    constexpr unsigned long kFromAddress = 0x4;        // GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
    constexpr unsigned long kUnchangedRefcount = 0x2;  // ..._UNCHANGED_REFCOUNT
    void* module = nullptr;
    if (GetModuleHandleExA(kFromAddress | kUnchangedRefcount, static_cast<const char*>(address),
                           &module) == 0) {
        return false;
    }
    char path[1024];
    const unsigned long length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path) {
        return false;
    }
    const char* base = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/') {
            base = c + 1;
        }
    }
    std::snprintf(name, size, "%s", base);
    return true;
}

}  // namespace zsim::test

#endif  // _WIN32
