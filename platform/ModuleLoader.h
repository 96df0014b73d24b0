// Loading a module (a plug-in shared object) by path, finding its exports by name and releasing
// it: the stand-in for LoadLibraryA, GetProcAddress and FreeLibrary on Linux.
//
// Modules are loaded with every symbol bound at load time and kept local, so two modules may
// carry classes of the same name without one binding to the other's copy.
#pragma once

namespace Platform {

using ModuleHandle = void*;

// Null on failure; LastModuleError() then tells why. The file is checked first
// (CheckModuleFile): one the system loader would map past its end is refused, not loaded.
ModuleHandle LoadModule(const char* path);
// True when `path` is a module file the system loader can map: on POSIX a readable ELF shared
// object of this program's class and byte order whose header tables and segments all lie inside
// the file. Otherwise false, with the reason in `reason` (always terminated, cut to `size`).
// A truncated or corrupt file would otherwise be mapped and fault (SIGBUS) on first touch.
bool CheckModuleFile(const char* path, char* reason, unsigned size);
// Null for a null handle, a null name or a missing export.
void* FindExport(ModuleHandle module, const char* name);
// Releases a module obtained from LoadModule; a null handle is ignored.
void ReleaseModule(ModuleHandle module);
// The loader's text for the last failure of this thread, or "" when there was none.
const char* LastModuleError();

}  // namespace Platform
