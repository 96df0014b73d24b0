// For the tests that drive the zentrel-sim program as a user does: a command line run in a
// shell, and a folder for the outputs of this test process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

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

// The outputs of this process under `base`: ctest runs every test in its own process, in
// parallel, so each has a folder of its own.
inline std::filesystem::path ProcessOutputs(const std::string& base, const std::string& prefix) {
    return std::filesystem::path(base) / (prefix + "-" + std::to_string(getpid()));
}

// `dir`, emptied or made.
inline std::filesystem::path FreshDir(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Removes a folder of outputs at the end of the test program, unless a test failed (then the
// outputs are there to look at).
class RemoveWhenPassed : public ::testing::Environment {
public:
    explicit RemoveWhenPassed(std::filesystem::path dir) : dir_(std::move(dir)) {}
    void TearDown() override {
        if (::testing::UnitTest::GetInstance()->Passed())
            std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace zsim::test
