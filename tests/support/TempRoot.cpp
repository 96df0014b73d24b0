/*
 * Builds a uniquely named directory, makes it the working directory and fills it through chained
 * calls that return the root itself. Everything copied in goes through CopyFileOver, and text goes
 * through File; both replace what is already there, so the last call for a path wins. The working
 * directory is shared by the whole process, so roots alive at the same time must be destroyed in
 * reverse order of construction.
 */
#include "tests/support/TempRoot.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "sim/host/DefaultWorld.h"

#ifndef ZENTREL_TEST_ROOTS_DIR
#define ZENTREL_TEST_ROOTS_DIR "/tmp/zentrel-test-roots"
#endif

namespace zsim::test {

namespace fs = std::filesystem;

namespace {

// Tells apart roots of one process that share a label; the process id tells processes apart.
std::atomic<int> counter{0};

std::string SafeLabel(std::string_view label) {
    std::string safe;
    for (char c : label) {
        // Keeps ASCII letters, digits, '-' and '_', so that a label cannot add path separators:
        // "a/b c" becomes "a_b_c".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    return safe.empty() ? "root" : safe;
}

// Replaces `to` with a copy of `from`. Not copy_options::overwrite_existing: MinGW's libstdc++
// has no inode numbers to tell two files apart and takes any existing target for the source.
void CopyFileOver(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // A failed removal is not reported here; copy_file then throws because the target still
    // exists.
    fs::remove(to, error);
    fs::copy_file(from, to);
}

}  // namespace

TempRoot::TempRoot(std::string_view label) {
    const fs::path base = ZENTREL_TEST_ROOTS_DIR;
    // For example, label "approach" in process 4321 gives "approach-4321-0" for the first root.
    fs::path path = base / (SafeLabel(label) + "-" + std::to_string(getpid()) + "-" +
                            std::to_string(counter.fetch_add(1)));
    std::error_code error;
    // Process ids are reused, so a directory kept by an earlier run may have this name.
    fs::remove_all(path, error);
    fs::create_directories(path / "Modules" / "Plugin");
    fs::create_directories(path / "Config");
    // canonical needs an existing path, so it follows the creation. The absolute result stays
    // valid after the change of directory below, even if the base is relative.
    path_ = fs::canonical(path).string();
    previous_ = fs::current_path().string();
    fs::current_path(path_);
}

TempRoot::~TempRoot() {
    std::error_code error;
    // Steps out of the directory before removing it. The error codes keep the destructor from
    // throwing.
    fs::current_path(previous_, error);
    if (!keep_) {
        fs::remove_all(path_, error);
    }
}

std::string TempRoot::PathOf(std::string_view relative) const {
    return (fs::path(path_) / fs::path(relative)).string();
}

TempRoot& TempRoot::Copy(std::string_view relative, const std::string& source) {
    if (!fs::is_regular_file(source)) {
        throw std::runtime_error("TempRoot: no file to copy at " + source);
    }
    const fs::path target = PathOf(relative);
    fs::create_directories(target.parent_path());
    CopyFileOver(source, target);
    return *this;
}

TempRoot& TempRoot::Zentrel(const std::string& source) {
    return Copy("Modules/Plugin/Zentrel.dll", source);
}

TempRoot& TempRoot::Tarnhold(const std::string& source) {
    return Copy("Modules/Tarnhold.dll", source);
}

TempRoot& TempRoot::Module(std::string_view name, const std::string& source) {
    return Copy("Modules/" + std::string(name) + ".dll", source);
}

TempRoot& TempRoot::File(std::string_view relative, std::string_view content) {
    const fs::path target = PathOf(relative);
    fs::create_directories(target.parent_path());
    // Binary mode writes line ends exactly as given on every platform.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("TempRoot: cannot write " + target.string());
    }
    return *this;
}

TempRoot& TempRoot::DefaultConfig() {
    for (const ConfigFile& file : DefaultTrafficConfig()) {
        File(file.path, file.content);
    }
    return *this;
}

TempRoot& TempRoot::CopyTree(const std::string& source, std::string_view relative) {
    const fs::path target = relative.empty() ? fs::path(path_) : fs::path(PathOf(relative));
    fs::create_directories(target);
    // Entry by entry rather than fs::copy(recursive), which refuses existing targets on MinGW
    // (see CopyFileOver).
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        // The path below `source` is kept: with source "/data/cfg", the entry
        // "/data/cfg/Earth/a.trf" lands in "Earth/a.trf" under the target. A directory is visited
        // before its contents, so parents exist in time.
        const fs::path to = target / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else {
            CopyFileOver(entry.path(), to);
        }
    }
    return *this;
}

}  // namespace zsim::test
