// `zentrel-sim modules`: the display module loaded into the default world as the simulator would,
// run for a while, and an honest account of what it exported, registered and sent.
#pragma once

#include <ostream>
#include <string>

namespace zsim {

struct ModuleReportOptions {
    std::string root;  // simulator root; the module is <root>/Modules/Plugin/Zentrel.dll
    double seconds = 60.0;
    double step = 0.02;
};

// Returns the process exit code: 0 on success, non-zero with a message on `err` otherwise.
int RunModuleReport(const ModuleReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zsim
