// The older configuration layout: the planet file's INFO block and file lists, the base files'
// TRAFFICCONTROL blocks, and the controller tree they make.
#include <gtest/gtest.h>

#include <string>

#include "library/comms/Channels.h"
#include "single_module/CSingleConfigLoader.h"
#include "single_module/tests/SingleFixture.h"

namespace {

using single_test::SingleWorld;

int ChannelOf(CTrafficController* controller) {
    return controller != nullptr ? controller->GetChannel() : -1;
}

TEST(SingleConfigLoader, BundledConfigurationBuildsTheDefaultWorldsControllers) {
    SingleWorld w("bundled-config");
    w.BundledConfig();
    MainController& main = w.Start();

    struct Row {
        const char* base;
        int tower, ground;  // channels, -1 for none
    };
    const Row rows[] = {
        {"Alpha", 200, 278}, {"Bravo", 230, 286}, {"Charlie", 242, -1}, {"Tycho", 210, 260}};
    for (const Row& row : rows) {
        OBJHANDLE base = w.Base(row.base);
        CTrafficController* tower = main.FindBaseController(base);
        EXPECT_EQ(ChannelOf(tower), row.tower) << row.base;
        EXPECT_EQ(ChannelOf(main.FindGroundController(base)), row.ground) << row.base;
        ASSERT_NE(tower, nullptr);
        // Ground below its tower, tower below its planet controller.
        ASSERT_NE(tower->GetParentController(), nullptr);
        EXPECT_TRUE(tower->GetParentController()->IsPlanetControllerFor(
            row.base == std::string("Tycho") ? w.Body("Moon") : w.Body("Earth")));
        if (CTrafficController* ground = main.FindGroundController(base)) {
            EXPECT_EQ(ground->GetParentController(), tower);
        }
    }
    EXPECT_EQ(ChannelOf(main.FindPlanetController(w.Body("Earth"))), 270);
    EXPECT_EQ(ChannelOf(main.FindPlanetController(w.Body("Moon"))), 320);
    // Delta's ground controller exists without a tower above it.
    EXPECT_EQ(ChannelOf(main.FindAnyGroundController(w.Base("Delta"))), 274);
    EXPECT_EQ(main.FindAnyGroundController(w.Base("Delta"))->GetParentController(), nullptr);
    // Two planets, four towers, four ground controllers; every one a child of the main
    // controller after the mediator.
    EXPECT_EQ(main.GetTrafficControllers().size(), 10u);
    EXPECT_EQ(main.GetChildren().size(), 11u);
}

class LoaderRoot : public ::testing::Test {
protected:
    LoaderRoot() : w("config-loader") {}

    void Planet(const std::string& fileLists,
                const std::string& info = "BEGIN_INFO\nPLN 121.50\nEND_INFO\n") {
        w.root.File("Config/Earth/Traffic/Planet.trf", info + fileLists);
    }
    void BaseFile(const std::string& path, const std::string& body) {
        w.root.File("Config/" + path, body);
    }
    CTrafficController* Tower(const char* base) { return w.main->FindBaseController(w.Base(base)); }

    SingleWorld w;
};

TEST_F(LoaderRoot, AFileListLineNamingNoBaseOfThePlanetIsSkipped) {
    Planet(
        "BEGIN_FILELIST\nEcho:Echo.tcf\nTycho:Tycho.tcf\nAlpha:Alpha.tcf\nno colon here\n"
        "END_FILELIST\n");
    const char* block = "BEGIN_TRAFFICCONTROL\nTWR 118.00\nEND_TRAFFICCONTROL\n";
    BaseFile("Echo.tcf", block);
    BaseFile("Tycho.tcf", block);  // Tycho is the Moon's, not Earth's
    BaseFile("Alpha.tcf", block);
    w.Start();
    EXPECT_EQ(ChannelOf(Tower("Alpha")), 200);
    EXPECT_EQ(Tower("Tycho"), nullptr);
    EXPECT_EQ(w.main->GetTrafficControllers().size(), 2u);  // Earth_PLN, Alpha_TWR
}

TEST_F(LoaderRoot, ASecondTowerLineForTheSameBaseKeepsTheFirstFrequency) {
    Planet("BEGIN_FILELIST\nAlpha:First.tcf\nAlpha:Second.tcf\nEND_FILELIST\n");
    BaseFile("First.tcf", "BEGIN_TRAFFICCONTROL\nTWR 118.00\nEND_TRAFFICCONTROL\n");
    BaseFile("Second.tcf",
             "BEGIN_TRAFFICCONTROL\nTWR 119.50\nGND 121.90\nTWR 120.00\nEND_TRAFFICCONTROL\n");
    w.Start();
    CTrafficController* tower = Tower("Alpha");
    EXPECT_EQ(ChannelOf(tower), 200);
    EXPECT_EQ(ChannelOf(w.main->FindGroundController(w.Base("Alpha"))), 278);
    EXPECT_EQ(w.main->GetTrafficControllers().size(), 3u);
    // Linked once, although the tower was met in two files.
    EXPECT_EQ(tower->GetParentController()->GetSubControllers().size(), 1u);
}

// A base file links only the tower and ground controller its own lines gave: ground below tower,
// tower below the planet controller. A GND line finds an existing ground controller only below
// the base's tower, so one that is not linked there gets a successor, and that one is linked.
TEST_F(LoaderRoot, ABaseFileLinksOnlyWhatItsOwnLinesGave) {
    BaseFile("Tower.tcf", "BEGIN_TRAFFICCONTROL\nTWR 118.00\nEND_TRAFFICCONTROL\n");
    BaseFile("Ground.tcf", "BEGIN_TRAFFICCONTROL\nGND 121.90\nEND_TRAFFICCONTROL\n");
    BaseFile("Both.tcf", "BEGIN_TRAFFICCONTROL\nTWR 118.00\nGND 121.90\nEND_TRAFFICCONTROL\n");
    BaseFile("TwoGround.tcf",
             "BEGIN_TRAFFICCONTROL\nTWR 118.00\nGND 121.90\nGND 122.30\nEND_TRAFFICCONTROL\n");
    struct Case {
        const char* fileList;
        std::size_t controllers;  // the planet controller's included
        int linkedGround;         // channel of the ground controller below the tower, -1 for none
    };
    const Case cases[] = {
        {"Alpha:Both.tcf", 3, 278},
        {"Alpha:TwoGround.tcf", 4, 286},
        {"Alpha:Ground.tcf\nAlpha:Tower.tcf", 3, -1},
        {"Alpha:Tower.tcf\nAlpha:Ground.tcf", 3, -1},
        {"Alpha:Ground.tcf\nAlpha:Both.tcf", 4, 278},
        {"Alpha:Both.tcf\nAlpha:Ground.tcf", 3, 278},  // the linked one is found unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileList);
        Planet("BEGIN_FILELIST\n" + std::string(c.fileList) + "\nEND_FILELIST\n");
        MainController& main = w.Start();
        EXPECT_EQ(main.GetTrafficControllers().size(), c.controllers);
        CTrafficController* ground = main.FindGroundController(w.Base("Alpha"));
        EXPECT_EQ(ChannelOf(ground), c.linkedGround);
        ASSERT_NE(Tower("Alpha"), nullptr);
        EXPECT_NE(Tower("Alpha")->GetParentController(), nullptr);
        if (ground != nullptr) {
            EXPECT_EQ(ground->GetParentController(), Tower("Alpha"));
        }
    }
}

TEST_F(LoaderRoot, BaseFilesAreReadOnlyFromInsideTheConfigFolder) {
    const std::string block = "BEGIN_TRAFFICCONTROL\nTWR 118.00\nEND_TRAFFICCONTROL\n";
    w.root.File("Outside.tcf", block);  // beside Config/, in the root
    Planet("BEGIN_FILELIST\nAlpha:../Outside.tcf\nBravo:" + w.root.PathOf("Outside.tcf") +
           "\nCharlie:Earth/../../Outside.tcf\nDelta:\\Outside.tcf\nEND_FILELIST\n");
    w.Start();
    for (const char* base : {"Alpha", "Bravo", "Charlie", "Delta"}) {
        EXPECT_EQ(Tower(base), nullptr) << base;
    }
    EXPECT_FALSE(CSingleConfigLoader::IsSafeFileName(""));
    EXPECT_FALSE(CSingleConfigLoader::IsSafeFileName("a/..b"));
    EXPECT_TRUE(CSingleConfigLoader::IsSafeFileName("Earth/Traffic/Alpha.tcf"));
}

TEST_F(LoaderRoot, MarkersIgnoreCaseKeywordsDoNotAndOpenBlocksEndWithTheFile) {
    Planet("begin_filelist\r\nAlpha:Alpha.tcf\r\nBravo:Bravo.tcf\r\nCharlie:Charlie.tcf\r\n",
           "; comment\nBegin_Info\npln 130.0\nPLN,\t121.50\nPLN 124.00\nEnd_Info\n");
    BaseFile("Alpha.tcf", "Begin_TrafficControl\nTWR\t118.00\r\ntwr 119.00\n");
    BaseFile("Bravo.tcf", "TWR 119.50\n");  // outside any block
    BaseFile("Charlie.tcf",
             "BEGIN_TRAFFICCONTROL\nTWR 120.10\nEND_TRAFFICCONTROL\nGND 121.00\n"
             "BEGIN_TRAFFICCONTROL\nGND 121.70\nEND_TRAFFICCONTROL\n");
    w.Start();
    // The first PLN line makes the planet controller; a later one finds it unchanged.
    EXPECT_EQ(ChannelOf(w.main->FindPlanetController(w.Body("Earth"))), 270);
    EXPECT_EQ(ChannelOf(Tower("Alpha")), 200);
    EXPECT_EQ(Tower("Bravo"), nullptr);
    EXPECT_EQ(ChannelOf(w.main->FindGroundController(w.Base("Charlie"))), 274);
}

TEST_F(LoaderRoot, APlanetWithoutPlanetFileOrPlanetLineGetsNothing) {
    // Earth has a file list but no PLN line: its base files are read, but no tower is linked to
    // a planet controller.
    Planet("BEGIN_FILELIST\nAlpha:Alpha.tcf\nEND_FILELIST\n", "BEGIN_INFO\nEND_INFO\n");
    BaseFile("Alpha.tcf", "BEGIN_TRAFFICCONTROL\nTWR 118.00\nEND_TRAFFICCONTROL\n");
    w.Start();
    EXPECT_EQ(w.main->FindPlanetController(w.Body("Earth")), nullptr);
    EXPECT_EQ(w.main->FindPlanetController(w.Body("Moon")), nullptr);
    ASSERT_NE(Tower("Alpha"), nullptr);
    EXPECT_EQ(Tower("Alpha")->GetParentController(), nullptr);
}

}  // namespace
