// Runs a command line as a user does, for the tests that drive the zentrel-sim program.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zsim::test {

struct ShellResult {
    int status = -1;  // the exit status; -1 when the command did not exit normally
    std::string out;  // standard output with standard error joined to it
};

inline ShellResult Shell(const std::string& command) {
    ShellResult r;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return r;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace zsim::test
