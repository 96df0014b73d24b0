// Interactive play needs ncurses, which the Windows build does not have.
#include <iostream>

#include "sim/play/Play.h"

namespace zsim {

int PlayRun(ScenarioRun&) {
    std::cerr << "zentrel-sim: play is not available in the Windows build\n";
    return 2;
}

}  // namespace zsim
