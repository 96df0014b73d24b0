// The real display module loaded by the stand-in host, with the stand-in controller module as
// its default module: what the plug-in callbacks start, stop and step, seen through the log the
// stand-in module's controllers keep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// The SDK's ModuleAPI.h takes its types from OrbiterAPI.h without including it.
// clang-format off
#include "OrbiterAPI.h"
#include "ModuleAPI.h"
// clang-format on
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

class ZentrelModuleTest : public testing::Test {
protected:
    ZentrelModuleTest() {
        root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(FAKE_CONTROLLER_MODULE_PATH);
        root.File("Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.5\nEND_INFO\n");
        root.File("Config/Earth/Traffic/Alpha.trf",
                  "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nGND 121.9\nEND_INFO\n");
    }

    // The log lines since the last call.
    std::vector<std::string> NewLines() {
        std::vector<std::string> lines;
        std::ifstream in(root.PathOf("module_calls.log"));
        std::size_t index = 0;
        for (std::string line; std::getline(in, line); ++index) {
            if (index >= seen) {
                lines.push_back(line);
            }
        }
        seen = index;
        return lines;
    }

    TempRoot root{"zentrel-module"};
    TestWorld w{TestWorld::kDefault};
    std::size_t seen = 0;
};

TEST_F(ZentrelModuleTest, RegistersBothDisplayModes) {
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    const auto* traffic = w.World().FindMode("Traffic Control");
    const auto* radio = w.World().FindMode("Comms Radio");
    ASSERT_NE(traffic, nullptr);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(traffic->key, 0x22u);
    EXPECT_EQ(radio->key, 0x13u);
    EXPECT_LT(traffic->id, radio->id);
}

TEST_F(ZentrelModuleTest, StepsWorkOnlyWhileTheViewportIsOpen) {
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.RunFor(1.0);
    EXPECT_THAT(NewLines(), IsEmpty()) << "configuration read or module loaded before the viewport";

    w.Start();
    EXPECT_THAT(NewLines(), ElementsAre("load Tarnhold.dll", "create 4 Earth 121.50 Tarnhold.dll",
                                        "create 2 Alpha 118.00 Tarnhold.dll",
                                        "create 1 Alpha 121.90 Tarnhold.dll"));
    w.Step();
    const std::string t = std::to_string(w.Time()).substr(0, 4);
    EXPECT_THAT(NewLines(), ElementsAre("update Earth_PLN " + t, "update Alpha_TWR " + t,
                                        "update Alpha_GND " + t));

    w.Stop();
    w.RunFor(1.0);
    EXPECT_THAT(NewLines(), IsEmpty()) << "stepped after the viewport closed";
}

// The simulator's Linux build never calls opcOpenRenderViewport: a session's start reaches the
// module only through the module object it registered, before any step. However many ways a host
// announces the start, the session starts once.
TEST_F(ZentrelModuleTest, ASessionStartsOnceFromTheModuleObjectAlone) {
    zsim::Plugin* plugin = w.LoadModule(root.ZentrelPath());
    ASSERT_NE(plugin, nullptr);
    oapi::Module* object = plugin->ModuleObject();
    ASSERT_NE(object, nullptr) << "no module object registered in InitModule";

    object->clbkSimulationStart(oapi::Module::RENDER_WINDOW);
    EXPECT_THAT(NewLines(), ElementsAre("load Tarnhold.dll", "create 4 Earth 121.50 Tarnhold.dll",
                                        "create 2 Alpha 118.00 Tarnhold.dll",
                                        "create 1 Alpha 121.90 Tarnhold.dll"));
    auto open = reinterpret_cast<void (*)(HWND, DWORD, DWORD, BOOL)>(
        plugin->FindExport("opcOpenRenderViewport"));
    ASSERT_NE(open, nullptr);
    open(nullptr, 1280, 1024, 0);
    object->clbkSimulationStart(oapi::Module::RENDER_WINDOW);
    EXPECT_THAT(NewLines(), IsEmpty()) << "a second start in the same session";
    // The steps reach the module through its object's defaults.
    w.Step();
    EXPECT_EQ(NewLines().size(), 3u);
}

TEST_F(ZentrelModuleTest, ReopeningTheViewportStartsAFreshRun) {
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.Start();
    w.Step();
    w.Stop();
    NewLines();

    w.Start();
    EXPECT_THAT(
        NewLines(),
        ElementsAre("destroy Alpha_GND Tarnhold.dll", "destroy Alpha_TWR Tarnhold.dll",
                    "destroy Earth_PLN Tarnhold.dll", "unload Tarnhold.dll", "load Tarnhold.dll",
                    "create 4 Earth 121.50 Tarnhold.dll", "create 2 Alpha 118.00 Tarnhold.dll",
                    "create 1 Alpha 121.90 Tarnhold.dll"));
    w.Step();
    EXPECT_EQ(NewLines().size(), 3u);
}

TEST_F(ZentrelModuleTest, ExitModuleDestroysTheControllersBeforeReleasingTheirModule) {
    auto* plugin = w.LoadModule(root.ZentrelPath());
    ASSERT_NE(plugin, nullptr);
    w.Start();
    w.Step();
    w.Stop();
    NewLines();

    ASSERT_TRUE(w.Sim().Plugins().Unload(plugin));
    EXPECT_THAT(NewLines(),
                ElementsAre("destroy Alpha_GND Tarnhold.dll", "destroy Alpha_TWR Tarnhold.dll",
                            "destroy Earth_PLN Tarnhold.dll", "unload Tarnhold.dll"));
    EXPECT_EQ(w.World().FindMode("Traffic Control"), nullptr);
}

// A display left open while the host closes and reopens its render window keeps working: the new
// run replaced the vessel's MFD controller, and nothing of the old one is used afterwards.
TEST_F(ZentrelModuleTest, DisplayOpenAcrossANewRunKeepsWorking) {
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.Start();
    auto* vessel = w.FindVessel("GL-01");
    auto display = w.Open(vessel, 1, "Traffic Control");
    w.RunFor(2.0);
    w.Stop();
    w.Start();
    w.RunFor(2.0);
    display.Press('1');
    w.RunFor(1.0);
    display.Close();
    w.RunFor(1.0);
}

// Both real modules with the bundled configuration: a run that carried radio traffic is replaced
// by a fresh one in which a vessel can make contact again, and the end of the process releases
// everything (the sanitizer build sees any object used after it is gone).
TEST(ZentrelWithTarnholdTest, FreshRunAfterRadioTrafficWorksAndEndsCleanly) {
    TempRoot root("zentrel-tarnhold");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH);
    root.CopyTree(ZENTREL_SOURCE_DIR "/root/Config", "Config");
    TestWorld w(TestWorld::kDefault);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    auto* vessel = w.FindVessel("GL-01");
    const auto rogers = [&] {
        return w.Radio().Count(
            [](const auto& t) { return t.text.find("Roger GL-01") != std::string::npos; });
    };

    w.Start();
    auto display = w.Open(vessel, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return display.Label(6) == "CNTC"; }, 60.0)) << display.Text();
    display.Press('1');
    ASSERT_TRUE(w.RunUntil([&] { return rogers() == 1; }, 30.0)) << w.Radio().Format();
    w.RunFor(5.0);

    display.Close();
    w.Stop();
    w.Start();
    w.RunFor(2.0);
    display = w.Open(vessel, 1, "Traffic Control");
    ASSERT_TRUE(w.RunUntil([&] { return display.Label(6) == "CNTC"; }, 60.0)) << display.Text();
    display.Press('1');
    EXPECT_TRUE(w.RunUntil([&] { return rogers() == 2; }, 30.0)) << w.Radio().Format();
    w.RunFor(5.0);
}

}  // namespace
