// `zentrel-sim play`: a started run flown by hand in the terminal (README, "Flying by hand").
#pragma once

namespace zsim {

class ScenarioRun;

// Runs the terminal until the pilot quits or the run is over; the exit status. The caller
// finishes the run afterwards.
int PlayRun(ScenarioRun& run);

}  // namespace zsim
