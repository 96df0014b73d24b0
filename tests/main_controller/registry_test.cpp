// The registries and their look-ups over small trees of test-made controllers in a small world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMFDControllerList.h"
#include "mfd_module/main_controller/CTrafficControllerList.h"
#include "tests/support/TestWorld.h"

namespace {

using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::IMFDController;
using Corvex::Interfaces::ITrafficController;
using Corvex::Interfaces::kKindBase;
using Corvex::Interfaces::kKindGround;
using Corvex::Interfaces::kKindPlanet;
using Corvex::MainController::CMFDControllerList;
using Corvex::MainController::CTrafficControllerList;
using zsim::test::TestWorld;

// Test-made controller whose label, object and channel are set freely, so one object can be served
// by several controllers and one channel shared.
class FakeTraffic : public ITrafficController {
public:
    FakeTraffic(const char* label, int kind, OBJHANDLE object, int channel)
        : ITrafficController(nullptr, kind), label(label), object(object), channel(channel) {}

    void Accept(IControllerVisitor* visitor) override {
        // Counted before the children are visited, so a walk that merely enters this controller
        // already shows up. The wrong-type test depends on that.
        ++accepts;
        AcceptChildrenThenSelf(visitor);
    }
    void BuildName(char* buffer) override {
        std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s", label.c_str());
    }
    OBJHANDLE GetObjectHandle() override { return object; }
    // Alpha's tower and ground controller both answer true for Alpha's handle, so a look-up must
    // compare the kind as well.
    bool IsControllerFor(OBJHANDLE handle) override { return handle == object; }
    int GetChannel() override { return channel; }
    void SendMessage(Corvex::Interfaces::IController*, const char*) override {}

    std::string label;
    OBJHANDLE object;
    int channel;
    int accepts = 0;
};

// Built with a null main controller and without a radio, because the list tests need only its
// vessel and the focus calls it receives.
class FakeMFD : public IMFDController {
public:
    explicit FakeMFD(VESSEL* vessel) : IMFDController(vessel, nullptr) {}
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    void Accept(IControllerVisitor* visitor) override { visitor->VisitMFDController(this); }
    void BuildName(char*) override {}
    void FocusChanged(OBJHANDLE gains, OBJHANDLE loses) override {
        // Stored in argument order: first is the handle that gains the focus, second the one that
        // loses it.
        focusCalls.push_back({gains, loses});
    }
    bool SetNavChannel(int) override { return false; }
    bool SetComChannel(int) override { return false; }
    bool SetTransponderChannel(int) override { return false; }

    std::vector<std::pair<OBJHANDLE, OBJHANDLE>> focusCalls;
};

struct RecordingVisitor : IControllerVisitor {
    void VisitTrafficController(ITrafficController* c) override { visited.push_back(c->GetName()); }
    void VisitMFDController(IMFDController*) override { visited.push_back("mfd"); }
    std::vector<std::string> visited;
};

// Turns a null result into "none", so a failed look-up can be compared as a string and GetName is
// never called on null.
const char* LabelOf(ITrafficController* c) {
    return c != nullptr ? c->GetName() : "none";
}

// Earth with Alpha (tower and ground), Bravo (tower only, on Alpha's channel), Charlie (tower on
// the planet's channel) and Delta (ground only, below the planet); the Moon with its planet
// controller only. Mars exists but has no controller.
class RegistryTest : public testing::Test {
protected:
    RegistryTest()
        : earth(w.AddBody("Earth", 6371000.0)),
          moon(w.AddBody("Moon", 1737400.0, 384400000.0)),
          mars(w.AddBody("Mars", 3389500.0, -2.0e11)),
          alpha(w.AddBase(earth, "Alpha", 28.5, -80.6).Handle()),
          bravo(w.AddBase(earth, "Bravo", 28.95, -80.05).Handle()),
          charlie(w.AddBase(earth, "Charlie", 29.8, -81.3).Handle()),
          delta(w.AddBase(earth, "Delta", 27.6, -80.3).Handle()),
          earthPln("Earth_PLN", kKindPlanet, earth, 270),
          moonPln("Moon_PLN", kKindPlanet, moon, 320),
          alphaTwr("Alpha_TWR", kKindBase, alpha, 200),
          alphaGnd("Alpha_GND", kKindGround, alpha, 278),
          bravoTwr("Bravo_TWR", kKindBase, bravo, 200),
          charlieTwr("Charlie_TWR", kKindBase, charlie, 270),
          deltaGnd("Delta_GND", kKindGround, delta, 274) {
        // The order of these calls fixes the visiting order, Alpha, Bravo, Charlie, Delta, then
        // the planet itself. The expected visiting list and the tie tests depend on it.
        alphaTwr.AddComponent(&alphaGnd);
        earthPln.AddComponent(&alphaTwr);
        earthPln.AddComponent(&bravoTwr);
        earthPln.AddComponent(&charlieTwr);
        earthPln.AddComponent(&deltaGnd);
        list.AddComponent(&earthPln);
        list.AddComponent(&moonPln);
    }

    VESSEL* VesselAt(zsim::Body* body, double lat, double lng, double alt) {
        // The counter gives each vessel its own name, V1, V2 and so on, within one test.
        return w.AddVessel("V" + std::to_string(++vessels)).At(body, lat, lng, alt).Interface();
    }

    // Members are initialised in declaration order: the world first, then the bodies, then the
    // bases that need earth, then the controllers that store those handles. Moving one ahead of
    // what it uses would read an uninitialised value.
    TestWorld w;
    zsim::Body* earth;
    zsim::Body* moon;
    zsim::Body* mars;
    OBJHANDLE alpha, bravo, charlie, delta;
    FakeTraffic earthPln, moonPln, alphaTwr, alphaGnd, bravoTwr, charlieTwr, deltaGnd;
    // Declared after the controllers, so it is destroyed before the objects it points to. These
    // are plain members, so neither the list nor a parent may delete them.
    CTrafficControllerList list;
    int vessels = 0;
};

TEST_F(RegistryTest, VisitsChildrenDepthFirstBeforeTheirParentPlanetByPlanet) {
    RecordingVisitor visitor;
    list.VisitAll(&visitor);
    EXPECT_EQ(visitor.visited,
              (std::vector<std::string>{"Alpha_GND", "Alpha_TWR", "Bravo_TWR", "Charlie_TWR",
                                        "Delta_GND", "Earth_PLN", "Moon_PLN"}));
}

TEST_F(RegistryTest, HandleLookUpsMatchKindAndObject) {
    struct Row {
        const char* what;
        // A pointer to member lets one table drive the three handle look-ups; the loop calls it on
        // the fixture's list.
        ITrafficController* (CTrafficControllerList::*find)(OBJHANDLE);
        OBJHANDLE handle;
        const char* expected;
    };
    const Row rows[] = {
        {"planet", &CTrafficControllerList::FindPlanetController, earth, "Earth_PLN"},
        {"moon", &CTrafficControllerList::FindPlanetController, moon, "Moon_PLN"},
        {"planet without controller", &CTrafficControllerList::FindPlanetController, mars, "none"},
        {"planet look-up with a base", &CTrafficControllerList::FindPlanetController, alpha,
         "none"},
        {"tower", &CTrafficControllerList::FindBaseController, alpha, "Alpha_TWR"},
        {"ground", &CTrafficControllerList::FindGroundController, alpha, "Alpha_GND"},
        {"ground below the planet", &CTrafficControllerList::FindGroundController, delta,
         "Delta_GND"},
        {"base without tower", &CTrafficControllerList::FindBaseController, delta, "none"},
        {"base without ground", &CTrafficControllerList::FindGroundController, bravo, "none"},
        {"null handle", &CTrafficControllerList::FindBaseController, nullptr, "none"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(LabelOf((list.*row.find)(row.handle)), row.expected) << row.what;
    }
}

TEST_F(RegistryTest, ObjectOfTheWrongTypeIsRefusedWithoutVisiting) {
    EXPECT_EQ(list.FindBaseController(earth), nullptr);
    EXPECT_EQ(list.FindGroundController(earth), nullptr);
    EXPECT_EQ(list.FindPlanetController(alpha), nullptr);
    // These two are the list's only direct members, so a walk from the list would raise at least
    // one count. Zero on both shows that the object type is checked before visiting starts.
    EXPECT_EQ(earthPln.accepts, 0);
    EXPECT_EQ(moonPln.accepts, 0);
}

TEST_F(RegistryTest, SeveralMatchesGiveTheLastVisitedAndDistanceTiesTheFirst) {
    FakeTraffic second("Alpha_TWR2", kKindBase, alpha, 201);
    // Added after Delta, so it is visited later than Alpha_TWR, which serves the same base.
    earthPln.AddComponent(&second);
    // Both towers match by kind and handle, and a later match replaces an earlier one.
    EXPECT_STREQ(LabelOf(list.FindBaseController(alpha)), "Alpha_TWR2");
    // Both towers serve the same base, so they are equally far from any vessel.
    VESSEL* v = VesselAt(earth, 28.5, -80.7, 1000.0);
    // An equal distance does not replace the candidate already held, so the tower visited first
    // stays. This is the opposite of the handle look-up above.
    EXPECT_STREQ(LabelOf(list.FindNearestBaseController(v)), "Alpha_TWR");
    // The extra tower is local to this test while earthPln belongs to the fixture, so it must be
    // taken out before it goes out of scope and leaves a dangling pointer.
    earthPln.RemoveComponent(&second);
}

TEST_F(RegistryTest, NearestLookUpsCompareDistancesOnly) {
    VESSEL* nearBravo = VesselAt(earth, 28.95, -80.10, 2000.0);
    VESSEL* nearAlpha = VesselAt(earth, 28.50, -80.70, 2000.0);
    // 3 degrees north of Charlie: far outside any tower's range, still nearer than Earth's centre.
    VESSEL* farFromCharlie = VesselAt(earth, 32.8, -81.3, 2000.0);
    // On the far side of the Earth the planet's centre is nearer than any base.
    VESSEL* antipodeOfCharlie = VesselAt(earth, -29.8, 98.7, 2000.0);

    // Alpha and Bravo share channel 200, so only distance can decide. This vessel is 0.05 degrees
    // west of Bravo, the next one 0.10 degrees west of Alpha.
    EXPECT_STREQ(LabelOf(list.FindNearestControllerOnChannel(200, nearBravo)), "Bravo_TWR");
    EXPECT_STREQ(LabelOf(list.FindNearestControllerOnChannel(200, nearAlpha)), "Alpha_TWR");
    // Three degrees of latitude is roughly 330 km, against about 6,373 km to the Earth's centre,
    // so the tower wins although it is far away.
    EXPECT_STREQ(LabelOf(list.FindNearestControllerOnChannel(270, farFromCharlie)), "Charlie_TWR");
    // Charlie lies straight through the Earth, about 12,744 km away, while the centre is 6,373 km
    // away, so the planet controller on the same channel wins.
    EXPECT_STREQ(LabelOf(list.FindNearestControllerOnChannel(270, antipodeOfCharlie)), "Earth_PLN");
    EXPECT_EQ(list.FindNearestControllerOnChannel(500, nearAlpha), nullptr);
    EXPECT_STREQ(LabelOf(list.FindNearestBaseController(nearBravo)), "Bravo_TWR");
    // Bravo has no ground controller, so the choice is between Alpha, about 0.6 degrees away, and
    // Delta, more than 1.3 degrees to the south.
    EXPECT_STREQ(LabelOf(list.FindNearestGroundController(nearBravo)), "Alpha_GND");
    EXPECT_EQ(list.FindNearestBaseController(nullptr), nullptr);
}

TEST_F(RegistryTest, PlanetForVesselIsItsReferenceBodyElseTheNearestPlanet) {
    EXPECT_STREQ(LabelOf(list.FindPlanetControllerForVessel(VesselAt(moon, 10.0, 0.0, 50.0))),
                 "Moon_PLN");
    // Mars has no controller; it lies on the Earth's side, away from the Moon.
    VESSEL* nearMars = VesselAt(mars, 0.0, 0.0, 1000.0);
    // Measured from the Earth, Mars is at -200 million km and the Moon at +0.38 million km. The
    // vessel is thus about 200.0 million km from the Earth and 200.4 from the Moon, and the
    // fallback picks Earth.
    EXPECT_STREQ(LabelOf(list.FindPlanetControllerForVessel(nearMars)), "Earth_PLN");
    EXPECT_EQ(list.FindPlanetControllerForVessel(nullptr), nullptr);
}

TEST(MFDControllerListTest, FindsByVesselAndBroadcastsFocusToEveryMember) {
    TestWorld w;
    auto* earth = w.AddBody("Earth", 6371000.0);
    VESSEL* a = w.AddVessel("A").At(earth, 0, 0, 100).Interface();
    VESSEL* b = w.AddVessel("B").At(earth, 0, 1, 100).Interface();
    VESSEL* c = w.AddVessel("C").At(earth, 0, 2, 100).Interface();
    // Declared before the list, so the list is destroyed first and never outlives the controllers
    // it points to.
    FakeMFD first(a), second(b);
    CMFDControllerList list;
    list.AddComponent(&first);
    list.AddComponent(&second);

    EXPECT_EQ(list.FindMFDController(b), &second);
    // This vessel exists but has no MFD controller in the list, which must give null and not some
    // other vessel's controller.
    EXPECT_EQ(list.FindMFDController(c), nullptr);

    // Neither vessel gains or loses the focus; both are told.
    list.BroadcastFocusChanged(c->GetHandle(), nullptr);
    // ASSERT stops the test on a wrong count, since reading focusCalls[0] below would run past the
    // end of an empty vector.
    ASSERT_EQ(first.focusCalls.size(), 1u);
    ASSERT_EQ(second.focusCalls.size(), 1u);
    EXPECT_EQ(first.focusCalls[0].first, c->GetHandle());
}

}  // namespace
