// A module that loads but offers no controller factory: asking it for a controller must give
// nothing, without falling back to the default module.
#include <cstdio>

namespace {

__attribute__((constructor)) void OnLoad() {
    if (std::FILE* file = std::fopen("./module_calls.log", "a")) {
        std::fputs("load exportless\n", file);
        std::fclose(file);
    }
}

}  // namespace
