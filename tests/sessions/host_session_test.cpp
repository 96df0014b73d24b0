// The stand-in host's side of a new session: what replacing the world keeps (the loaded modules
// and the display modes they registered) and what it ends (displays, viewport, drivers, the old
// world's handles, the step count).
#include <gtest/gtest.h>

#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "tests/support/ContractLog.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using zsim::test::TempRoot;
using zsim::test::TestWorld;

TEST(HostSession, ReplacingTheWorldKeepsTheModulesAndTheirModesAndEndsEverythingElse) {
    TempRoot root("sessions-host");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    zsim::Plugin* plugin = w.LoadModule(root.ZentrelPath());
    ASSERT_NE(plugin, nullptr);
    const int trafficMode = w.World().FindMode("Traffic Control")->id;
    w.Start();
    zsim::Vessel* oldGlider = w.FindVessel("GL-01");
    w.Cruise(oldGlider);
    w.Open(oldGlider, 1, "Traffic Control");
    w.RunFor(3.0);
    zsim::World* oldWorld = &w.World();

    OBJHANDLE oldAlpha = oldWorld->FindBase("Alpha");
    OBJHANDLE oldEarth = oldWorld->FindBody("Earth");
    w.NewSession(TestWorld::kDefault);
    EXPECT_FALSE(w.Sim().Plugins().ViewportOpen());
    // Every object of the old session is freed: vessels, bases, bodies, annotations.
    EXPECT_TRUE(oldWorld->Vessels().empty());
    EXPECT_TRUE(oldWorld->Bodies().empty());
    EXPECT_TRUE(oldWorld->Annotations().empty());
    EXPECT_EQ(&w.World(), zsim::World::Current());
    EXPECT_TRUE(oldWorld->Modes().empty());
    ASSERT_NE(w.World().FindMode("Traffic Control"), nullptr);
    EXPECT_EQ(w.World().FindMode("Traffic Control")->id, trafficMode);
    EXPECT_NE(w.World().FindMode("Comms Radio"), nullptr);
    EXPECT_EQ(w.Sim().StepCount(), 0);
    EXPECT_EQ(w.Time(), 0.0);

    // Until the new world's objects are made, no handle of the old one is live; passing one to
    // the host is reported.
    {
        zsim::World empty;
        empty.MakeCurrent();
        zsim::test::ContractLog log;
        char name[32] = "unchanged";
        oapiGetObjectName(oldAlpha, name, sizeof name);
        EXPECT_EQ(std::string(name), "");
        EXPECT_EQ(oapiGetObjectType(oldEarth), OBJTP_INVALID);
        EXPECT_EQ(log.Operations(),
                  (std::vector<std::string>{"oapiGetObjectName", "oapiGetObjectType"}));
        w.World().MakeCurrent();
    }
    zsim::Vessel* glider = w.FindVessel("GL-01");
    EXPECT_EQ(oapiGetVesselByIndex(0), glider);

    w.Start();
    ASSERT_TRUE(w.Open(glider, 1, "Traffic Control").IsOpen());
    w.RunFor(1.0);
    EXPECT_EQ(w.Radio().LastState("GL-01"), "Booting");

    // The module hands its modes back in the new world when it goes.
    ASSERT_TRUE(w.Sim().Plugins().Unload(plugin));
    EXPECT_TRUE(w.World().Modes().empty());
}

}  // namespace
