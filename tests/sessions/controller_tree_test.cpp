// The display module's main controller in this process, with the real controller module loaded
// from a throw-away root with the bundled configuration: what a second Start leaves registered,
// on the same world and on a new one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/main_controller/CTrafficControllerList.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::IMFDController;
using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;
using testing::UnorderedElementsAre;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

// Every controller a look-up would see, with the number of times it was seen.
struct CountingVisitor : IControllerVisitor {
    void VisitTrafficController(ITrafficController* controller) override { ++seen[controller]; }
    void VisitMFDController(IMFDController*) override {}
    std::map<ITrafficController*, int> seen;
};

// One line per controller, depth first from each planet: name, kind, channel and the host's name
// of the object it controls (empty when the handle is not an object of the current world).
void Describe(ITrafficController* controller, int depth, std::vector<std::string>& lines) {
    char object[64] = "";
    oapiGetObjectName(controller->GetObjectHandle(), object, sizeof object);
    lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + controller->GetName() +
                    " kind " + std::to_string(controller->GetKind()) + " channel " +
                    std::to_string(controller->GetChannel()) + " object " + object);
    for (IComponent* child : controller->GetChildren()) {
        if (auto* sub = dynamic_cast<ITrafficController*>(child)) {
            Describe(sub, depth + 1, lines);
        }
    }
}

class ControllerTreeTest : public testing::Test {
protected:
    ControllerTreeTest() { root.Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig(); }
    ~ControllerTreeTest() override { CMainController::DestroyInstance(); }

    std::vector<std::string> Tree() const {
        std::vector<std::string> lines;
        for (IComponent* planet : main->GetTrafficControllers()->GetChildren()) {
            Describe(dynamic_cast<ITrafficController*>(planet), 0, lines);
        }
        return lines;
    }

    std::map<std::string, int> Visits() const {
        CountingVisitor visitor;
        main->GetTrafficControllers()->VisitAll(&visitor);
        std::map<std::string, int> byName;
        for (const auto& [controller, count] : visitor.seen) {
            byName[controller->GetName()] += count;
        }
        return byName;
    }

    TempRoot root{"sessions-tree"};
    TestWorld w{TestWorld::kDefault};
    CMainController* main = CMainController::GetInstance();
};

const std::vector<std::string> kDefaultTree = {
    "Earth_PLN kind 4 channel 270 object Earth",
    "  Alpha_TWR kind 2 channel 200 object Alpha",
    "    Alpha_GND kind 1 channel 278 object Alpha",
    "  Bravo_TWR kind 2 channel 230 object Bravo",
    "    Bravo_GND kind 1 channel 286 object Bravo",
    "  Charlie_TWR kind 2 channel 242 object Charlie",
    "  Delta_GND kind 1 channel 274 object Delta",
    "Moon_PLN kind 4 channel 320 object Moon",
    "  Tycho_TWR kind 2 channel 210 object Tycho",
    "    Tycho_GND kind 1 channel 260 object Tycho",
};

// The controller module's factories look up existing controllers first; a second Start that kept
// the first run's controllers got them back and registered them again, so they were stepped twice.
TEST_F(ControllerTreeTest, ASecondStartRegistersEveryControllerOnce) {
    main->Start();
    main->Stop();
    main->Start();
    main->Update(w.Time());

    const std::map<std::string, int> once = {
        {"Earth_PLN", 1},   {"Alpha_TWR", 1}, {"Alpha_GND", 1}, {"Bravo_TWR", 1}, {"Bravo_GND", 1},
        {"Charlie_TWR", 1}, {"Delta_GND", 1}, {"Moon_PLN", 1},  {"Tycho_TWR", 1}, {"Tycho_GND", 1}};
    EXPECT_EQ(Visits(), once);
    EXPECT_EQ(main->GetTrafficControllers()->GetChildren().size(), 2u);
    EXPECT_EQ(Tree(), kDefaultTree);
}

TEST_F(ControllerTreeTest, ReopeningTheViewportOnTheSameWorldRebuildsTheSameTree) {
    main->Start();
    w.RunFor(1.0);
    ASSERT_EQ(Tree(), kDefaultTree);
    main->Stop();
    main->Start();
    EXPECT_EQ(Tree(), kDefaultTree);
    EXPECT_EQ(main->FindBaseController(w.FindBase("Alpha"))->GetName(), std::string("Alpha_TWR"));
}

// A new world has new objects: every controller of the new run controls one of them. The old
// world's objects are freed with its session, so its handles may well name new objects now; the
// controllers of the old run, which held them, are gone before the new run's are made.
TEST_F(ControllerTreeTest, ANewWorldGetsControllersOfItsOwnObjects) {
    main->Start();
    main->Stop();

    w.NewSession(TestWorld::kDefault);
    main->Start();
    EXPECT_EQ(Tree(), kDefaultTree);
    CountingVisitor visitor;
    main->GetTrafficControllers()->VisitAll(&visitor);
    ASSERT_EQ(visitor.seen.size(), 10u);
    for (const auto& [controller, count] : visitor.seen) {
        EXPECT_NE(w.World().Object(controller->GetObjectHandle()), nullptr)
            << controller->GetName();
    }
    ASSERT_NE(main->FindBaseController(w.FindBase("Alpha")), nullptr);
    EXPECT_EQ(main->FindPlanetControllerForVessel(w.FindVessel("GL-01")->Interface())->GetName(),
              std::string("Earth_PLN"));
}

}  // namespace
