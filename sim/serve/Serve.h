// `zentrel-sim serve`: a scenario flown from a web page. The simulation runs in real time (times
// the time acceleration, or paused) on the calling thread; the cockpit server
// (sim/serve/CockpitServer.h) serves the page and the live state to any number of tabs until
// SIGINT or SIGTERM. The run stays alive when every automatic pilot is done: it ends at the
// scenario's duration (or --until) or when a page ends it, and a page can start it again, as a
// new run with an identity of its own.
#pragma once

#include <ostream>
#include <string>

namespace zsim {

struct RunOptions;
struct Scenario;

struct ServeOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port (the one chosen is printed)
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// Serves until interrupted: the process exit status (2 when the address cannot be listened on,
// a port in use among them; 1 when the run cannot start or an output could not be written
// completely). A run started again from the page writes its transcript and screens beside the
// first run's, the run's number after the name (out-2.jsonl, shots/run-2/).
int ServeScenario(const Scenario& scenario, const RunOptions& options, const ServeOptions& serve);

}  // namespace zsim
