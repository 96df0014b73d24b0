// What the sweeps share: the bundled scenarios, runs of zentrel-sim on variants of them, each in a
// folder of this test process, and their transcripts.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace zsim::test::sweep {

using Json = nlohmann::json;

inline std::filesystem::path BundledScenario(const std::string& name) {
    return std::filesystem::path(ZENTREL_ROOT_DIR) / "scenarios" / (name + ".toml");
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<Json> ReadTranscript(const std::filesystem::path& path) {
    std::vector<Json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        events.push_back(Json::parse(line));
    }
    return events;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// zentrel-sim run on `scenario` with the transcript (no annotations) at `transcript`, and
// `options` after them; a run that hangs ends after ten minutes.
inline ShellResult RunSim(const std::filesystem::path& scenario,
                          const std::filesystem::path& transcript,
                          const std::string& options = {}) {
    return Shell("timeout -k 5 600 " + std::string(ZENTREL_SIM) + " run -q --no-annotations " +
                 Quoted(scenario) + " --transcript " + Quoted(transcript) + " " + options);
}

// The first lines of what a run printed that tell a sanitizer report or a breach of the host
// contract; empty when there is none.
inline std::string ReportIn(const std::string& output) {
    for (const char* report : {"Sanitizer", "runtime error", "host contract violation"}) {
        if (output.find(report) != std::string::npos) {
            return output.substr(0, 3000);
        }
    }
    return {};
}

}  // namespace zsim::test::sweep
