// What is wrong with a module file, as each platform's loader half judges it before loading
// (platform/ModuleLoader*.cpp); CheckModuleFile (platform/ModuleFileCheck.cpp) words it.
#pragma once

namespace Platform {

// Null when the file at `path` (not null, not empty) can be handed to the system loader; else a
// few words on why not, valid until the next call on this thread.
const char* ModuleFileProblem(const char* path);

}  // namespace Platform
