// The doubles the controller-module tests share: a small main controller that owns a private radio
// ether and drives the traffic controllers it is given, as the display module's main controller
// does, and the base of a vessel-side controller with one radio that handles every payload in the
// step it arrives. The controller and procedure fixtures add what they record on top.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/CMediator.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"

namespace zsim::test {

class FakeMainBase : public Corvex::Interfaces::IMainController {
public:
    FakeMainBase();
    // Destroys the vessel-side controllers, then every traffic controller it was given (children
    // before parents, as the display module's registry takes its trees down), then the ether.
    ~FakeMainBase() override;

    // The ether first, then the top-level traffic controllers (their children below them), then
    // the vessel-side controllers.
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
    // Top-level controllers are updated by this fake and destroyed with it; null is refused.
    bool AddTrafficController(Corvex::Interfaces::ITrafficController* controller) override;
    bool AddMFDController(Corvex::Interfaces::IMFDController*) override { return false; }
    Corvex::CommsDevices::IMediator* GetMediator() override { return mediator.get(); }
    IMainController* GetSelf() override { return this; }
    bool ReservedCheck(std::int32_t) override { return false; }

    // A controller below another one: destroyed with this fake, but updated by its parent.
    void Own(Corvex::Interfaces::ITrafficController* controller) { owned.push_back(controller); }

    Corvex::CommsDevices::CMediator& Mediator() { return *mediator; }

protected:
    // Takes a vessel-side controller: updated after the traffic controllers, destroyed first.
    template <typename Controller>
    Controller* Adopt(Controller* controller) {
        vesselSide.push_back(controller);
        return controller;
    }

    std::unique_ptr<Corvex::CommsDevices::CMediator> mediator;
    std::vector<Corvex::Interfaces::ITrafficController*> topLevel;
    std::vector<Corvex::Interfaces::ITrafficController*> owned;

private:
    Corvex::Interfaces::ITrafficController* Find(OBJHANDLE object, int kind);

    std::vector<Corvex::Interfaces::IController*> vesselSide;
};

// A vessel's side of the dialogue: one radio on a channel, registered with the ether for the
// controller's lifetime. Every payload received is handled in the step it arrives: a controller
// command is executed with this controller as its handler, anything else is disposed of.
class RadioVesselController : public Corvex::Interfaces::IMFDController {
public:
    RadioVesselController(VESSEL* vessel, Corvex::Interfaces::IMainController* main, int channel);
    ~RadioVesselController() override;

    void Update(double simt) override;
    void Accept(Corvex::Interfaces::IControllerVisitor*) override {}
    // The vessel's name.
    void BuildName(char* buffer) override;
    void FocusChanged(OBJHANDLE, OBJHANDLE) override {}
    bool SetNavChannel(int) override { return false; }
    bool SetComChannel(int channel) override { return radio->SetChannel(channel); }
    bool SetTransponderChannel(int) override { return false; }

    Corvex::CommsDevices::CCommsRadio* radio;
};

// Defined here rather than in a source of their own, so every test target that builds one of
// the fixtures gets them without naming a further file.

// ---- main controller -----------------------------------------------------------------------

inline FakeMainBase::FakeMainBase()
    : mediator(std::make_unique<Corvex::CommsDevices::CMediator>()) {}

inline FakeMainBase::~FakeMainBase() {
    for (Corvex::Interfaces::IController* controller : vesselSide) {
        delete controller;
    }
    vesselSide.clear();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        delete *it;
    }
    owned.clear();
    topLevel.clear();
}

inline void FakeMainBase::Update(double simt) {
    simTime = simt;
    mediator->Update(simt);
    for (Corvex::Interfaces::ITrafficController* controller : topLevel) {
        controller->Update(simt);
    }
    for (Corvex::Interfaces::IController* controller : vesselSide) {
        controller->Update(simt);
    }
}

inline Corvex::Interfaces::ITrafficController* FakeMainBase::Find(OBJHANDLE object, int kind) {
    for (Corvex::Interfaces::ITrafficController* controller : owned) {
        if (controller->GetKind() == kind && controller->IsControllerFor(object)) {
            return controller;
        }
    }
    return nullptr;
}

inline Corvex::Interfaces::ITrafficController* FakeMainBase::FindBaseController(OBJHANDLE base) {
    return Find(base, Corvex::Interfaces::kKindBase);
}

inline Corvex::Interfaces::ITrafficController* FakeMainBase::FindGroundController(OBJHANDLE base) {
    return Find(base, Corvex::Interfaces::kKindGround);
}

inline Corvex::Interfaces::ITrafficController* FakeMainBase::FindPlanetController(
    OBJHANDLE planet) {
    return Find(planet, Corvex::Interfaces::kKindPlanet);
}

inline bool FakeMainBase::AddTrafficController(Corvex::Interfaces::ITrafficController* controller) {
    if (controller == nullptr) {
        return false;
    }
    topLevel.push_back(controller);
    owned.push_back(controller);
    return true;
}

// ---- vessel-side controller ----------------------------------------------------------------

inline RadioVesselController::RadioVesselController(VESSEL* vessel,
                                                    Corvex::Interfaces::IMainController* main,
                                                    int channel)
    : IMFDController(vessel, main),
      radio(new Corvex::CommsDevices::CCommsRadio(main->GetMediator())) {
    radio->SetChannel(channel);
    main->GetMediator()->RegisterListener(this, radio);
    AddComponent(radio);
}

inline RadioVesselController::~RadioVesselController() {
    mainController->GetMediator()->UnregisterListener(this, radio);
    RemoveComponent(radio);
    Corvex::Interfaces::IComponent* component = radio;
    delete component;
}

inline void RadioVesselController::Update(double simt) {
    IController::Update(simt);  // the radio's listener step
    while (Corvex::Commands::ITrafficCommand* payload = radio->GetNextCommand()) {
        auto* command = dynamic_cast<Corvex::Commands::IControllerCommand*>(payload);
        if (command == nullptr) {
            Corvex::Commands::DisposePayload(payload);
            continue;
        }
        command->SetHandler(this);
        command->Execute();
    }
}

inline void RadioVesselController::BuildName(char* buffer) {
    std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s",
                  vessel != nullptr ? vessel->GetName() : "");
}

}  // namespace zsim::test
