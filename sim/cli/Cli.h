// The zentrel-sim command line: run, check, play, serve and demo. The program's main() is only
//   int main(int argc, char** argv) { return RunZentrelSim(argc, argv); }
// Exit status: 0 done, 1 the run could not start (root, module), 2 a usage or scenario error
// (reported before anything runs).
#pragma once

int RunZentrelSim(int argc, char** argv);

namespace zsim {
struct Scenario;
class ScenarioRun;
// Interactive terminal play of a started run (sim/play/Play.cpp); the exit status.
int PlayRun(ScenarioRun& run);
}  // namespace zsim
