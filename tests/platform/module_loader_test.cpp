// Loading modules by path, finding exports, releasing.
#include <gtest/gtest.h>

#include <string>

#include "platform/ModuleLoader.h"

namespace {

TEST(ModuleLoader, LoadsFindsAndReleases) {
    Platform::ModuleHandle module = Platform::LoadModule(EMPTY_PLUGIN_PATH);
    ASSERT_NE(module, nullptr) << Platform::LastModuleError();
    auto answer = reinterpret_cast<int (*)()>(Platform::FindExport(module, "emptyPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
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
    Platform::ReleaseModule(nullptr);
}

}  // namespace
