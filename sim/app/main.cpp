// zentrel-sim: the stand-in simulator on Linux. The command line (run, check, play, demo,
// modules) is sim/product/Cli.h.
#include "sim/product/Cli.h"

int main(int argc, char** argv) {
    return RunZentrelSim(argc, argv);
}
