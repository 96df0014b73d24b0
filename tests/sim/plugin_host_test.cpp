// The plug-in contract: modules loaded by path, callbacks found by name and called in the
// simulator's order, modes registered and dropped with their module, the diagnostics sink, and
// clear errors for modules that cannot be loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "OrbiterAPI.h"
#include "sim/host/PluginHost.h"
#include "tests/support/RadioLog.h"
#include "tests/support/TestWorld.h"

using ::testing::HasSubstr;
using zsim::test::TestWorld;

namespace {

std::string LogOf(const zsim::Plugin& plugin) {
    auto log = reinterpret_cast<const char* (*)()>(plugin.FindExport("testPluginLog"));
    return log != nullptr ? log() : "(no log export)";
}

class PluginHostTest : public ::testing::Test {
protected:
    TestWorld w;
    zsim::Body* earth = w.AddBody("Earth", 6371000);
    zsim::Vessel* a = w.AddVessel("GL-01").At(earth, 0, 0, 100).Focus();
    zsim::Vessel* b = w.AddVessel("GL-02").At(earth, 0, 0.1, 100);
    zsim::Vessel* cargo = w.AddVessel("Cargo-7").At(earth, 0, 0.2, 100).NoFocus();
};

// The pre-step is passed the step's start and the post-step its end, while the clock the modules
// read (oapiGetSimTime) goes on reading the start until the step is over, as in the simulator: a
// module that stamps what it does in its post-step with the clock stamps the step's start.
TEST_F(PluginHostTest, CallbacksComeInTheSimulatorsOrder) {
    zsim::Plugin* plugin = w.LoadModule(TEST_PLUGIN_PATH);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Name(), "sim_test_plugin");
    w.Step();  // before the viewport opens the module is stepped all the same
    w.Start();
    w.SetFocus(b);
    w.Step();
    w.Sim().SetPaused(true);
    w.Step();  // paused: nothing
    w.Sim().SetPaused(false);
    w.Sim().SetTimeAcceleration(10);
    w.Stop();
    EXPECT_EQ(LogOf(*plugin),
              "init;sink 1;pre 0.00@0.00;post 0.02@0.00;open 1280x800;focus GL-02<-GL-01;"
              "pre 0.02@0.02;post 0.04@0.02;pause 1;pause 0;warp 10<-1;close;");
    // Between steps the clock reads the last step's end.
    EXPECT_DOUBLE_EQ(oapiGetSimTime(), 0.04);

    w.Sim().Plugins().Unload(plugin);
    EXPECT_TRUE(w.Sim().Plugins().Plugins().empty());
    // ExitModule ran before the release: it left its mark in the world.
    EXPECT_THAT(w.AnnotationTexts(), ::testing::Contains("exit"));
}

TEST_F(PluginHostTest, FocusGoesOnlyToVesselsThatTakeItAndOnlyOnChange) {
    zsim::Plugin* plugin = w.LoadModule(TEST_PLUGIN_PATH);
    ASSERT_NE(plugin, nullptr);
    EXPECT_FALSE(w.Sim().SetFocus(*cargo));
    EXPECT_TRUE(w.Sim().SetFocus(*a));  // already focused: no callback
    EXPECT_EQ(w.World().Focus(), a);
    EXPECT_EQ(LogOf(*plugin), "init;sink 1;");  // the test world's radio log, nothing else
}

TEST_F(PluginHostTest, ModesBelongToTheirModule) {
    zsim::Plugin* plugin = w.LoadModule(TEST_PLUGIN_PATH);
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(w.World().Modes().size(), 1u);
    const zsim::ModeRegistration& mode = w.World().Modes()[0];
    EXPECT_EQ(mode.name, "Test Mode");
    EXPECT_EQ(mode.key, OAPI_KEY_T);
    EXPECT_EQ(mode.owner, plugin);

    w.Open(a, 1, "Test Mode");
    w.Sim().Shutdown();
    EXPECT_TRUE(w.World().Modes().empty());
    EXPECT_FALSE(w.Display(a, 1).IsOpen());
}

TEST_F(PluginHostTest, ModulesWithoutCallbacksLoadAndRun) {
    zsim::Plugin* plugin = w.LoadModule(EMPTY_PLUGIN_PATH);
    ASSERT_NE(plugin, nullptr);
    EXPECT_FALSE(plugin->HasDiagnostics());
    ZentrelDiagnostics sink{};
    EXPECT_FALSE(plugin->SetDiagnostics(&sink));
    w.Start();
    w.SetFocus(b);
    w.RunFor(0.1);
    w.Stop();
    auto answer = reinterpret_cast<int (*)()>(plugin->FindExport("emptyPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(w.Sim().Plugins().Unload(plugin));
    EXPECT_FALSE(w.Sim().Plugins().Unload(plugin));
}

TEST_F(PluginHostTest, LoadFailuresSayWhatAndWhere) {
    zsim::PluginHost& host = w.Sim().Plugins();
    EXPECT_EQ(host.Load("/nonexistent/Modules/Plugin/Zentrel.dll"), nullptr);
    EXPECT_THAT(host.LastError(), HasSubstr("/nonexistent/Modules/Plugin/Zentrel.dll"));
#if defined(_WIN32)
    EXPECT_THAT(host.LastError(), HasSubstr("(error 126)"));  // ERROR_MOD_NOT_FOUND
#else
    EXPECT_THAT(host.LastError(), HasSubstr("No such file"));
#endif
    // Not a shared object at all.
    EXPECT_EQ(host.Load(__FILE__), nullptr);
    EXPECT_THAT(host.LastError(), HasSubstr(__FILE__));
    EXPECT_TRUE(host.Plugins().empty());
}

TEST_F(PluginHostTest, RadioLogRecordsWhatTheSinkReports) {
    zsim::Plugin* plugin = w.LoadModule(TEST_PLUGIN_PATH);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(w.Radio().Attached());  // attached on load
    auto mfd = w.Open(a, 1, "Test Mode");
    w.RunFor(1.0);
    EXPECT_TRUE(mfd.Press('R'));
    ASSERT_EQ(w.Radio().Transmissions().size(), 1u);
    const zsim::test::Transmission& t = w.Radio().Transmissions()[0];
    EXPECT_EQ(t.Format(),
              "    1.00 [200] Alpha_TWR -> GL-01 list: Alpha_TWR - Roger GL-01. {CNTC SOFF} "
              "(delivered)");
    EXPECT_TRUE(w.Radio().Heard("Roger GL-01"));
    EXPECT_EQ(w.Radio().Find("Roger", "Someone else"), nullptr);
    EXPECT_EQ(w.Radio().Find("Roger", "", 2.0), nullptr);
    EXPECT_EQ(w.Radio().LastState("GL-01"), "Communicating");

    // A second log takes the sink over (a module has one); when it goes, the sink goes too.
    {
        zsim::test::RadioLog other;
        ASSERT_TRUE(other.Attach(*plugin));
        mfd.Press('R');
        EXPECT_EQ(other.Transmissions().size(), 1u);
    }
    EXPECT_THAT(LogOf(*plugin), ::testing::EndsWith("post 1.00@0.98;sink 1;sink 0;"));
    w.Sim().Shutdown();  // the module goes first; the test world's log lets go of it
    EXPECT_FALSE(w.Radio().Attached());
}

}  // namespace
