// A simulator installation for one test, written from strings into a fresh folder of its own
// and removed with it:
//
//   FakeInstallation inst;
//   inst.File("Config/Moon.cfg", "Size = 1.738e6\n").File("Config/Moon/Base/B.cfg", "BASE-V2.0\n");
//   ReadInstallation(inst.Dir(), {"Moon"});
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zsim::test {

class FakeInstallation {
public:
    FakeInstallation() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zentrel-installation-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~FakeInstallation() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    FakeInstallation(const FakeInstallation&) = delete;
    FakeInstallation& operator=(const FakeInstallation&) = delete;

    FakeInstallation& File(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return *this;
    }
    std::string Dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace zsim::test
