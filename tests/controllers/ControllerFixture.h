// Test doubles and a fixture for the controller module's unit tests: a small main controller that
// owns a private radio ether and drives the controllers it is given, and a vessel-side controller
// that hears everything on its channel and keeps the command list it was sent last.
//
// The world comes from the stand-in host's harness (TestWorld, no modules loaded); every
// simulation step of it also steps the fake main controller, so RunFor/RunUntil read like a
// flight.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/OrbiterAPI.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/CMediator.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "tests/support/TestWorld.h"

namespace Corvex::Commands {
class IControllerCommand;
}

namespace ctest {

class FakeVesselController;

class FakeMainController : public Corvex::Interfaces::IMainController {
public:
    FakeMainController();
    // Destroys the vessel controllers, then every traffic controller it was given (children
    // included), then the ether.
    ~FakeMainController() override;

    // Mediator first, then the top-level traffic controllers, then the vessels' controllers.
    void Update(double simt) override;
    int GetControllerType() override { return Corvex::Interfaces::kControllerTypeMain; }
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    void Accept(Corvex::Interfaces::IControllerVisitor*) override {}
    void BuildName(char*) override {}
    void WriteScenario(FILEHANDLE) override {}
    void ReadScenario(FILEHANDLE) override {}
    void Start() override {}
    void Stop() override {}
    void FocusChanged(OBJHANDLE, OBJHANDLE) override {}
    Corvex::Interfaces::ITrafficController* FindBaseController(OBJHANDLE base) override;
    Corvex::Interfaces::ITrafficController* FindGroundController(OBJHANDLE base) override;
    Corvex::Interfaces::ITrafficController* FindNearestBaseController(VESSEL*) override {
        return nullptr;
    }
    Corvex::Interfaces::ITrafficController* FindNearestControllerOnChannel(int, VESSEL*) override {
        return nullptr;
    }
    Corvex::Interfaces::ITrafficController* FindPlanetControllerForVessel(VESSEL*) override {
        return nullptr;
    }
    Corvex::Interfaces::ITrafficController* FindPlanetController(OBJHANDLE planet) override;
    Corvex::Interfaces::IMFDController* FindMFDController(VESSEL*) override { return nullptr; }
    // Top-level controllers are updated by this fake; `Own` only takes ownership.
    bool AddTrafficController(Corvex::Interfaces::ITrafficController* controller) override;
    bool AddMFDController(Corvex::Interfaces::IMFDController*) override { return false; }
    Corvex::CommsDevices::IMediator* GetMediator() override { return mediator.get(); }
    IMainController* GetSelf() override { return this; }
    bool ReservedCheck(std::int32_t) override { return false; }

    // Destroyed with this fake, but updated by its parent controller.
    void Own(Corvex::Interfaces::ITrafficController* controller) { owned.push_back(controller); }
    // Destroys a controller now (the test checks what it releases).
    void Destroy(Corvex::Interfaces::ITrafficController* controller);
    FakeVesselController* AddVessel(VESSEL* vessel, int channel);

    Corvex::CommsDevices::CMediator& Mediator() { return *mediator; }

private:
    Corvex::Interfaces::ITrafficController* Find(OBJHANDLE object, int kind);

    std::unique_ptr<Corvex::CommsDevices::CMediator> mediator;
    std::vector<Corvex::Interfaces::ITrafficController*> topLevel;
    std::vector<Corvex::Interfaces::ITrafficController*> owned;
    std::vector<FakeVesselController*> vessels;
};

// A vessel's side of the dialogue: one radio, every received payload handled in the step it
// arrives. Texts (addressed or overheard) are recorded; a command list's codes are recorded and
// its entries kept as the pilot's page would keep them.
class FakeVesselController : public Corvex::Interfaces::IMFDController {
public:
    FakeVesselController(VESSEL* vessel, Corvex::Interfaces::IMainController* main, int channel);
    ~FakeVesselController() override;

    void Update(double simt) override;
    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;
    void Accept(Corvex::Interfaces::IControllerVisitor*) override {}
    void BuildName(char* buffer) override;
    void FocusChanged(OBJHANDLE, OBJHANDLE) override {}
    bool SetNavChannel(int) override { return false; }
    bool SetComChannel(int channel) override { return radio->SetChannel(channel); }
    bool SetTransponderChannel(int) override { return false; }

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
    Corvex::CommsDevices::CCommsRadio* radio;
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
