// A throw-away simulator root for one test: a fresh directory under the build tree holding the
// modules where the simulator keeps them and configuration files written from strings.
//
// The display module reads "./Config/..." and loads "./Modules/<name>.dll" relative to the working
// directory, so the root makes itself the working directory on construction and restores the
// previous one when it goes, then removes the directory (unless Keep() was called).
//
// Modules are copied, not linked: every root then holds its own file, so a module loaded in an
// earlier test of the same process (and perhaps never unloaded) is not reused with its old state.
//
//   TempRoot root("approach");
//   root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
//   root.File("Config/Earth/Traffic/Echo.trf", "BEGIN_INFO\nBASE Echo\nTWR 118.7\nEND_INFO\n");
#pragma once

#include <string>
#include <string_view>

namespace zsim::test {

class TempRoot {
public:
    explicit TempRoot(std::string_view label = "root");
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    // Absolute path of the root.
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view relative) const;

    // Copies a file to a path relative to the root (directories are created).
    TempRoot& Copy(std::string_view relative, const std::string& source);
    // The display module as Modules/Plugin/Zentrel.dll, the controller module as
    // Modules/Tarnhold.dll.
    TempRoot& Zentrel(const std::string& source);
    TempRoot& Tarnhold(const std::string& source);
    // Any other module as Modules/<name>.dll.
    TempRoot& Module(std::string_view name, const std::string& source);
    // Writes a file relative to the root.
    TempRoot& File(std::string_view relative, std::string_view content);
    // The traffic configuration of the default world (sim/host/DefaultWorld.h).
    TempRoot& DefaultConfig();
    // Copies a directory tree into the root (at `relative`, the root itself by default).
    TempRoot& CopyTree(const std::string& source, std::string_view relative = "");
    // Leaves the directory in place after the test (for looking at it).
    void Keep() { keep_ = true; }

    // Path of the display module inside the root, for TestWorld::LoadModule.
    std::string ZentrelPath() const { return PathOf("Modules/Plugin/Zentrel.dll"); }

private:
    std::string path_;
    std::string previous_;
    bool keep_ = false;
};

}  // namespace zsim::test
