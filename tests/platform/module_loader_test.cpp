// Loading modules by path, finding exports, releasing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ModuleLoader.h"

namespace {

// Loads a small plugin, calls one of its exports and releases it, then goes through the ways in
// which loading can fail. A failure must give null and leave a text in LastModuleError. Outside
// Windows, damaged copies of the same plugin are written to a temporary directory to check that
// each is refused for its own reason.
TEST(ModuleLoader, LoadsFindsAndReleases) {
    Platform::ModuleHandle module = Platform::LoadModule(EMPTY_PLUGIN_PATH);
    ASSERT_NE(module, nullptr) << Platform::LastModuleError();
    auto answer = reinterpret_cast<int (*)()>(Platform::FindExport(module, "emptyPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // An export the module lacks gives null, as does a null name; neither spoils the loaded
    // module, which is still released normally.
    EXPECT_EQ(Platform::FindExport(module, "InitModule"), nullptr);
    EXPECT_EQ(Platform::FindExport(module, nullptr), nullptr);
    Platform::ReleaseModule(module);
}

TEST(ModuleLoader, FailuresAreNullWithAReason) {
    EXPECT_EQ(Platform::LoadModule("./Modules/.dll"), nullptr);
    EXPECT_NE(std::string(Platform::LastModuleError()).find(".dll"), std::string::npos);
    EXPECT_EQ(Platform::LoadModule(nullptr), nullptr);
    EXPECT_EQ(Platform::LoadModule(""), nullptr);
    EXPECT_EQ(Platform::FindExport(nullptr, "InitModule"), nullptr);
    // Releasing null must do nothing; getting past this call is the check.
    Platform::ReleaseModule(nullptr);
}

#ifndef _WIN32
// A spoilt module file is refused before the system loader maps it: a truncated shared object
// would be mapped past its end and fault on first touch.
TEST(ModuleLoader, RefusesFilesTheSystemLoaderWouldMapPastTheirEnd) {
    namespace fs = std::filesystem;
    std::ifstream in(EMPTY_PLUGIN_PATH, std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Above 4096 bytes, half of the file still holds more than 2048, so half.dll keeps its
    // complete ELF header and fails on what lies behind it.
    ASSERT_GT(real.size(), 4096u);
    const fs::path dir = fs::temp_directory_path() / ("module-loader-" + std::to_string(getpid()));
    fs::create_directories(dir / "folder.dll");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The 64 bytes of header.dll are exactly a 64-bit ELF header: it reads correctly but points to
    // program headers beyond the end. The 200 letters of text.dll are long enough to get past the
    // length check and fail on the ELF mark.
    const Case cases[] = {
        {"half.dll", real.substr(0, real.size() / 2), "outside the file"},
        {"header.dll", real.substr(0, 64), "program headers lie outside the file"},
        {"empty.dll", "", "too short"},
        {"text.dll", std::string(200, 'x'), "not an ELF file"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before it is loaded.
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(Platform::LoadModule(path.string().c_str()), nullptr) << c.name;
        const std::string error = Platform::LastModuleError();
        // The message must name the file as well as the reason.
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    char reason[128];
    EXPECT_FALSE(
        Platform::CheckModuleFile((dir / "folder.dll").string().c_str(), reason, sizeof reason));
    EXPECT_NE(std::string(reason).find("not a file"), std::string::npos) << reason;
    // A buffer of eight bytes leaves room for seven characters of the reason.
    EXPECT_FALSE(Platform::CheckModuleFile((dir / "none.dll").string().c_str(), reason, 8));
    EXPECT_EQ(std::string(reason).size(), 7u);  // cut, and terminated
    EXPECT_TRUE(Platform::CheckModuleFile(EMPTY_PLUGIN_PATH, reason, sizeof reason)) << reason;
    fs::remove_all(dir);
}
#endif

}  // namespace
