// The official simulator's and the stand-in's naming: "./Modules/<name>.dll".
#include "platform/ModulePath.h"

const Platform::ModuleFileNaming Platform::kModuleFileNaming{"", ".dll"};
