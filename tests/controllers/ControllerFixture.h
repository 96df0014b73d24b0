// Test doubles and a fixture for the controller module's unit tests: a small main controller that
// owns a private radio ether and drives the controllers it is given, and a vessel-side controller
// that hears everything on its channel and keeps the command list it was sent last.
//
// The world comes from the stand-in host's harness (TestWorld, no modules loaded); every
// simulation step of it also steps the fake main controller, so RunFor/RunUntil read like a
// flight.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/ITrafficController.h"
#include "tests/support/FakeControllerTree.h"
#include "tests/support/TestWorld.h"

namespace Corvex::Commands {
class IControllerCommand;
}

namespace ctest {

class FakeVesselController;

// The shared fake main controller, with what the controller tests add: destroying a controller
// on demand and vessel-side controllers that record what they hear.
class FakeMainController : public zsim::test::FakeMainBase {
public:
    // Destroys a controller now (the test checks what it releases).
    void Destroy(Corvex::Interfaces::ITrafficController* controller);
    FakeVesselController* AddVessel(VESSEL* vessel, int channel);
};

// A vessel's side of the dialogue: every received payload handled in the step it arrives. Texts
// (addressed or overheard) are recorded; a command list's codes are recorded and its entries kept
// as the pilot's page would keep them.
class FakeVesselController : public zsim::test::RadioVesselController {
public:
    FakeVesselController(VESSEL* vessel, Corvex::Interfaces::IMainController* main, int channel)
        : RadioVesselController(vessel, main, channel) {}

    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;

    // Sends a request (its sender becomes this controller) addressed to `to`.
    void Send(Corvex::Commands::IControllerCommand* request, Corvex::Interfaces::IController* to);

    bool Heard(const std::string& fragment) const;
    int CountHeard(const std::string& fragment) const;
    // Codes of the last list received, joined by spaces ("ACLR SO").
    std::string LastCodes() const;

    std::vector<std::string> log;    // "T <text>" and "L <codes>", in order
    std::vector<std::string> texts;  // every text, in order
    std::vector<std::string> lists;  // codes of every list, joined
    std::vector<Corvex::Commands::IControllerCommand*> offered;  // entries of the last list
    std::vector<double> listTimes;
};

// A world with Earth, the base Alpha (four pads) and a base on the equator at longitude 0 whose
// distances are exact, a vessel in flight near Alpha and one landed on Alpha's pad 3, and a fake
// main controller stepped by every simulation step.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest();
    ~ControllerTest() override;

    // Makes a controller with the module's export signature and hands it to the fake main
    // controller (top level) or to its parent.
    template <typename Controller>
    Controller* Make(OBJHANDLE object, float mhz,
                     Corvex::Interfaces::ITrafficController* parent = nullptr) {
        auto* controller = new Controller(&main);
        if (!controller->Initialise(object, mhz)) {
            delete controller;
            return nullptr;
        }
        if (parent != nullptr) {
            parent->AddComponent(controller);
            main.Own(controller);
        } else {
            main.AddTrafficController(controller);
        }
        return controller;
    }

    zsim::test::TestWorld w;
    FakeMainController main;
    zsim::Body* earth;
    zsim::Base* alpha;
    zsim::Base* zero;  // on the equator at longitude 0
    zsim::Vessel* flyer;
    zsim::Vessel* lander;

private:
    std::size_t stepToken;
};

}  // namespace ctest
