// In-process fixture for the MFD controller: the default world of the stand-in host, a real main
// controller (started over an empty simulator root, so it loads no configuration) and small fake
// traffic controllers registered with it, standing where the bundled configuration puts them.
// The display module's code is linked into the test, so the controller is driven directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/mfd/MFDController.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace mfdtest {

using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;

// A traffic controller that only answers the look-ups: kind, object, channel, a range it can be
// moved out of, and a name. It has no radio; the controller under test never talks to it here.
class FakeTrafficController : public ITrafficController {
public:
    FakeTrafficController(Corvex::Interfaces::IMainController* main, int kind, OBJHANDLE object,
                          int channel, std::string label)
        : ITrafficController(main, kind),
          object(object),
          channel(channel),
          label(std::move(label)) {}

    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override {
        for (IComponent* child : children) {
            if (auto* sub = dynamic_cast<ITrafficController*>(child)) {
                sub->Accept(visitor);
            }
        }
        visitor->VisitTrafficController(this);
    }
    void BuildName(char* buffer) override {
        std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s", label.c_str());
    }
    OBJHANDLE GetObjectHandle() override { return object; }
    bool IsInRange(VESSEL*) override { return inRange; }
    void SendMessage(IController*, const char*) override {}
    int GetChannel() override { return channel; }
    bool IsControllerFor(OBJHANDLE handle) override { return handle == object; }

    OBJHANDLE object;
    int channel;
    std::string label;
    bool inRange = true;
};

// Channels of the bundled configuration.
constexpr int kAlphaTower = 200;   // 118.00 MHz
constexpr int kAlphaGround = 278;  // 121.90 MHz
constexpr int kBravoTower = 230;   // 119.50 MHz
constexpr int kEarthPlanet = 270;  // 121.50 MHz
constexpr int kSilent = 300;       // 123.00 MHz, nobody

class MfdFixture : public ::testing::Test {
protected:
    MfdFixture() : root("mfd"), world(zsim::test::TestWorld::kDefault) {}

    void SetUp() override {
        main = CMainController::GetInstance();
        main->Start();  // the empty root has no configuration: no controllers but ours
        const OBJHANDLE earth = world.FindBody("Earth");
        const OBJHANDLE alpha = world.FindBase("Alpha");
        const OBJHANDLE bravo = world.FindBase("Bravo");
        planet = new FakeTrafficController(main, Corvex::Interfaces::kKindPlanet, earth,
                                           kEarthPlanet, "Earth_PLN");
        alphaTower = new FakeTrafficController(main, Corvex::Interfaces::kKindBase, alpha,
                                               kAlphaTower, "Alpha_TWR");
        alphaGround = new FakeTrafficController(main, Corvex::Interfaces::kKindGround, alpha,
                                                kAlphaGround, "Alpha_GND");
        bravoTower = new FakeTrafficController(main, Corvex::Interfaces::kKindBase, bravo,
                                               kBravoTower, "Bravo_TWR");
        bravoTower->inRange = false;
        main->AddTrafficController(planet);
        planet->AddComponent(alphaTower);
        alphaTower->AddComponent(alphaGround);
        planet->AddComponent(bravoTower);

        diagnostics.context = this;
        diagnostics.stateChanged = [](void* context, const ZentrelStateChange* event) {
            static_cast<MfdFixture*>(context)->states.push_back({event->simt, event->state});
        };
        Corvex::Diagnostics::Install(&diagnostics);
    }

    void TearDown() override {
        Corvex::Diagnostics::Install(nullptr);
        // Displays close before the controllers go, as the host closes them before the module's
        // ExitModule.
        world.Sim().CloseAllDisplays();
        // Destroys the MFD controllers, then the fakes, through the registries.
        CMainController::DestroyInstance();
    }

    // The controller of a vessel of the default world, registered as the display mode does.
    MFDController* ControllerFor(const char* vesselName) {
        VESSEL* vessel = world.FindVessel(vesselName)->Interface();
        auto* controller = new MFDController(vessel, main);
        main->AddMFDController(controller);
        return controller;
    }

    // One host step (time advances), then the main controller's step at the new time.
    void Step() {
        world.Step();
        main->Update(world.Time());
    }
    void RunFor(double seconds) {
        const double end = world.Time() + seconds - 1e-9;
        while (world.Time() < end) {
            Step();
        }
    }
    // Steps until the controller shows `state` (by name); false after `timeout` seconds.
    bool RunUntilState(MFDController* controller, const std::string& state, double timeout) {
        const double end = world.Time() + timeout;
        while (StateName(controller) != state) {
            if (world.Time() >= end) {
                return false;
            }
            Step();
        }
        return true;
    }

    static std::string StateName(MFDController* controller) {
        char name[32] = {};
        controller->GetStateName(name, sizeof name);
        return name;
    }
    std::string AnnotationText(MFDController* controller) {
        const zsim::Annotation* note = world.World().AsAnnotation(controller->GetAnnotation());
        return note ? note->Text() : std::string("<none>");
    }

    struct State {
        double simt;
        std::string name;
    };

    zsim::test::TempRoot root;
    zsim::test::TestWorld world;
    CMainController* main = nullptr;
    FakeTrafficController* planet = nullptr;
    FakeTrafficController* alphaTower = nullptr;
    FakeTrafficController* alphaGround = nullptr;
    FakeTrafficController* bravoTower = nullptr;
    ZentrelDiagnostics diagnostics{};
    std::vector<State> states;
};

}  // namespace mfdtest
