// The simulator's Linux build's naming: "./Modules/lib<name>.so".
#include "platform/ModulePath.h"

const Platform::ModuleFileNaming Platform::kModuleFileNaming{"lib", ".so"};
