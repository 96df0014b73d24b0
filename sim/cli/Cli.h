// The zentrel-sim command line: one subcommand each for run, check, play, serve, demo and
// modules (the table in Cli.cpp). The program's main() is only
//   int main(int argc, char** argv) { return RunZentrelSim(argc, argv); }
// Exit status: 0 done; 2 a usage or scenario error (reported before anything runs), and for run
// and demo a run that cannot start (its root, module or an output path unusable); 1 an output
// not written completely, and for play and serve a run that cannot start; 128 + N stopped by
// signal N.
#pragma once

#include <string>
#include <vector>

int RunZentrelSim(int argc, char** argv);

// The subcommands' names, in the order --help lists them.
std::vector<std::string> ZentrelSimSubcommands();
