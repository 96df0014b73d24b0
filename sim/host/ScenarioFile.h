// A scenario file as the host hands it to modules for their own lines: lines written are kept in
// order, and reading hands them out one by one. The stand-in keeps files in memory.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"

struct OrbiterScenarioFile {
    OrbiterScenarioFile();
    ~OrbiterScenarioFile();
    OrbiterScenarioFile(const OrbiterScenarioFile&) = delete;
    OrbiterScenarioFile& operator=(const OrbiterScenarioFile&) = delete;

    std::vector<std::string> lines;
    std::size_t next = 0;
    std::string current;  // the line last handed out, owned here while the reader looks at it

    // True for a file that exists now (handles from modules are checked against this).
    static bool IsLive(const OrbiterScenarioFile* file);
};

namespace zsim {
using ScenarioFile = ::OrbiterScenarioFile;
}
