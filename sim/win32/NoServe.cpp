// The page server needs Boost.Beast and the radio audio, which the Windows build does not have.
#include <iostream>

#include "sim/serve/Serve.h"

namespace zsim {

int ServeScenario(const Scenario&, const RunOptions&, const ServeOptions& options) {
    (options.err ? *options.err : std::cerr)
        << "zentrel-sim: serve is not available in the Windows build\n";
    return 2;
}

}  // namespace zsim
