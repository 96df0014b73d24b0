// The traffic controllers of the single-module build: names cut to their buffers, the ranges of
// the three kinds, and the look-ups of the main controller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "single_module/CTrafficCommand.h"
#include "single_module/CTrafficControllerBase.h"
#include "single_module/CTrafficControllerGround.h"
#include "single_module/tests/SingleFixture.h"

namespace {

using single_test::SingleWorld;

constexpr double kRadius = 6371000.0;
constexpr char kLongBase[] = "Abcdefghijklmnopqrstuvwxyz";  // 26 characters
constexpr char kLongPlanet[] = "Planetwithaverylongname";   // 23 characters

// One planet with a base at latitude 0, longitude 0, so that a vessel straight above the base at
// altitude h is exactly h metres from it.
class ControllerWorld : public ::testing::Test {
protected:
    ControllerWorld() : w("controllers", false) {
        auto* body = w.world->AddBody(kLongPlanet, kRadius);
        w.world->AddBase(body, kLongBase, 0.0, 0.0);
        w.world->AddVessel("GL-01").At(body, 0.0, 0.0, 1000.0).Focus();
        w.root.File(std::string("Config/") + kLongPlanet + "/Traffic/Planet.trf",
                    "BEGIN_INFO\nPLN 121.5\nEND_INFO\nBEGIN_FILELIST\n" + std::string(kLongBase) +
                        ":Base.tcf\nEND_FILELIST\n");
        w.root.File("Config/Base.tcf",
                    "BEGIN_TRAFFICCONTROL\nTWR 118.0\nGND 121.9\nEND_TRAFFICCONTROL\n");
        w.Start();
        base = w.Base(kLongBase);
        vessel = w.world->FindVessel("GL-01");
    }

    void PlaceAbove(double altitude) { w.world->Place(vessel, 0.0, 0.0, altitude); }

    SingleWorld w;
    OBJHANDLE base = nullptr;
    zsim::Vessel* vessel = nullptr;
};

TEST_F(ControllerWorld, LongObjectNamesKeepTheirSuffixAndLoseTheirEnd) {
    CTrafficController* tower = w.main->FindBaseController(base);
    CTrafficController* ground = w.main->FindGroundController(base);
    CTrafficController* planet = w.main->FindPlanetController(w.Body(kLongPlanet));
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(planet, nullptr);

    // The name storage holds 19 characters: 15 of the name, then the suffix.
    EXPECT_STREQ(tower->GetName(), "Abcdefghijklmno_TWR");
    EXPECT_STREQ(ground->GetName(), "Abcdefghijklmno_GND");
    EXPECT_STREQ(planet->GetName(), "Planetwithavery_PLN");

    struct Row {
        int size;
        const char* expected;
    };
    for (const Row& row :
         {Row{19, "Abcdefghijklmn_TWR"}, Row{10, "Abcde_TWR"}, Row{5, "_TWR"}, Row{4, ""}}) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        tower->BuildName(buffer, row.size);
        EXPECT_STREQ(buffer, row.expected) << "size " << row.size;
    }
}

TEST_F(ControllerWorld, RangesOfTheThreeKinds) {
    CTrafficController* tower = w.main->FindBaseController(base);
    CTrafficController* ground = w.main->FindGroundController(base);
    CTrafficController* planet = w.main->FindPlanetController(w.Body(kLongPlanet));
    VESSEL* v = vessel->Interface();

    struct Row {
        double altitude;
        bool tower, ground;
    };
    const Row rows[] = {
        {15000.0, true, true},  // 15 km: ground is still in range in this build
        {20000.0, true, true},  // the ground limit itself
        {20000.5, true, false},   {150000.0, true, false},  // the tower limit itself
        {150000.5, false, false},
    };
    for (const Row& row : rows) {
        PlaceAbove(row.altitude);
        ASSERT_DOUBLE_EQ(tower->GetDistance(v), row.altitude);
        EXPECT_EQ(tower->IsInRange(v), row.tower) << row.altitude;
        EXPECT_EQ(ground->IsInRange(v), row.ground) << row.altitude;
        EXPECT_TRUE(planet->IsInRange(v));
    }
    PlaceAbove(5.0e9);
    EXPECT_TRUE(planet->IsInRange(v));
}

TEST_F(ControllerWorld, PredicatesHoldOnlyInTheirOwnKindForTheirOwnObject) {
    CTrafficController* tower = w.main->FindBaseController(base);
    CTrafficController* ground = w.main->FindGroundController(base);
    CTrafficController* planet = w.main->FindPlanetController(w.Body(kLongPlanet));
    OBJHANDLE body = w.Body(kLongPlanet);

    EXPECT_TRUE(tower->IsTowerFor(base));
    EXPECT_FALSE(tower->IsGroundControllerFor(base));
    EXPECT_FALSE(tower->IsTowerFor(body));
    EXPECT_TRUE(ground->IsGroundControllerFor(base));
    EXPECT_FALSE(ground->IsTowerFor(base));
    EXPECT_TRUE(planet->IsPlanetControllerFor(body));
    EXPECT_FALSE(planet->IsPlanetControllerFor(base));
    for (CTrafficController* c : {tower, ground, planet}) {
        EXPECT_FALSE(c->IsReservedFor(c->GetObjectHandle()));
        EXPECT_FALSE(c->IsPlanetControllerFor(nullptr));
    }
    // Asking for a kind with the wrong object type makes nothing.
    EXPECT_EQ(w.main->CreateBaseController(body, 118.0f), nullptr);
    EXPECT_EQ(w.main->CreatePlanetController(base, 118.0f), nullptr);
}

TEST_F(ControllerWorld, TheTowerOffersTheContactCallAndTheOthersNothing) {
    CTrafficController* tower = w.main->FindBaseController(base);
    ASSERT_EQ(tower->GetDefaultCommands().size(), 1u);
    EXPECT_STREQ(tower->GetDefaultCommands()[0]->code, "CNC");
    EXPECT_EQ(tower->GetDefaultCommands()[0]->controller, tower);
    EXPECT_TRUE(w.main->FindGroundController(base)->GetDefaultCommands().empty());
    EXPECT_TRUE(w.main->FindPlanetController(w.Body(kLongPlanet))->GetDefaultCommands().empty());
}

// The default world with the bundled configuration: Alpha 40 km east of GL-01, Charlie about
// 150 km north-west, Bravo and Delta further.
TEST(MainControllerLookups, NearestAndPlanetLookupsForTheDefaultWorld) {
    SingleWorld w("lookups");
    w.BundledConfig();
    MainController& main = w.Start();
    VESSEL* gl01 = w.world->FindVessel("GL-01")->Interface();
    OBJHANDLE earth = w.Body("Earth");

    EXPECT_STREQ(main.FindNearestBaseController(gl01)->GetName(), "Alpha_TWR");
    EXPECT_STREQ(main.FindNearestBaseController(earth, gl01)->GetName(), "Alpha_TWR");
    EXPECT_EQ(main.FindNearestBaseController(w.Body("Moon"), gl01)->GetName(),
              std::string("Tycho_TWR"));
    EXPECT_STREQ(main.FindPlanetControllerForVessel(gl01)->GetName(), "Earth_PLN");
    EXPECT_STREQ(main.FindNearestControllerOnChannel(200, gl01)->GetName(), "Alpha_TWR");
    EXPECT_STREQ(main.FindNearestControllerOnChannel(270, gl01)->GetName(), "Earth_PLN");
    EXPECT_EQ(main.FindNearestControllerOnChannel(201, gl01), nullptr);
    // Delta has a ground controller but no tower to find it through.
    EXPECT_EQ(main.FindGroundController(w.Base("Delta")), nullptr);
    EXPECT_NE(main.FindAnyGroundController(w.Base("Delta")), nullptr);
}

}  // namespace
