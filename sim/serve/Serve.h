// `zentrel-sim serve`: a started run flown from a web page. The simulation runs in real time
// (times the time acceleration, or paused) on the calling thread; an HTTP server on threads of
// its own serves the page and the live state to any number of tabs until SIGINT or SIGTERM.
#pragma once

#include <ostream>
#include <string>

namespace zsim {

class ScenarioRun;

struct ServeOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port (the one chosen is printed)
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// Serves until interrupted; the process exit status (1 when the address cannot be bound). The
// caller finishes the run afterwards.
int ServeRun(ScenarioRun& run, const ServeOptions& options);

}  // namespace zsim
