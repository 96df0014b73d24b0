// zentrel-sim: the stand-in simulator on Linux. The command line (run, check, play, demo,
// modules) is sim/cli/Cli.h.
#include "sim/cli/Cli.h"

int main(int argc, char** argv) {
    return RunZentrelSim(argc, argv);
}
