// Where a module named in the traffic configuration (MODULE Tarnhold) lies: "./Modules/" and the
// name in the file naming of the host the build is for. The official simulator and the stand-in
// name modules like DLLs ("./Modules/Tarnhold.dll", ELF files so named on Linux); the simulator's
// Linux build loads "./Modules/libTarnhold.so". Each build links the naming of its host
// (ModulePathDll.cpp, ModulePathSo.cpp).
#pragma once

#include <cstddef>

namespace Platform {

// How the host names a module's file: prefix, name, suffix. Each build links the one of its host.
struct ModuleFileNaming {
    const char* prefix;
    const char* suffix;
};
extern const ModuleFileNaming kModuleFileNaming;

// Writes the path of module `name` into `path`; false (and nothing usable written) when it does
// not fit in `size` characters, terminator included, or `name` is null.
bool ModulePath(const char* name, char* path, std::size_t size);

}  // namespace Platform
