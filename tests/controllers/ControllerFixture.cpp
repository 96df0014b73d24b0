/*
 * Turns radio traffic into strings that tests can compare, and builds the world they run in. A
 * request leaves through Send, and replies end in ReceiveMessage or ReceiveCommand, which record
 * them. The constructor hooks the main controller's Update to the simulation's step signal, and
 * the destructor unhooks it.
 */
#include "tests/controllers/ControllerFixture.h"

#include <algorithm>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/commands/CmdList.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"

namespace ctest {

using Corvex::Commands::IControllerCommand;
using Corvex::Interfaces::ITrafficController;

// ---- main controller -----------------------------------------------------------------------

void FakeMainController::Destroy(ITrafficController* controller) {
    // Both lists drop the pointer before the delete, so neither is left dangling. Erasing an
    // absent pointer does nothing, so a controller outside topLevel works too.
    std::erase(topLevel, controller);
    std::erase(owned, controller);
    delete controller;
}

FakeVesselController* FakeMainController::AddVessel(VESSEL* vessel, int channel) {
    return Adopt(new FakeVesselController(vessel, this, channel));
}

// ---- vessel controller ---------------------------------------------------------------------

void FakeVesselController::ReceiveMessage(Corvex::Commands::IMessageCommand* message) {
    texts.emplace_back(message->GetMessage());
    log.push_back("T " + texts.back());
    delete message;
}

void FakeVesselController::ReceiveCommand(IControllerCommand* command) {
    if (auto* list = dynamic_cast<Corvex::Commands::CmdList*>(command)) {
        // As the pilot's page does: keep the entries themselves and read them later.
        offered = list->commands;
        // LastCodes reads offered, so the assignment above must come first. The list is not
        // disposed of here, because its entries stay in use through offered.
        lists.push_back(LastCodes());
        log.push_back("L " + lists.back());
        listTimes.push_back(simTime);
        return;
    }
    Corvex::Commands::DisposePayload(command);
}

void FakeVesselController::Send(IControllerCommand* request, Corvex::Interfaces::IController* to) {
    request->sender = this;
    request->recipient = to;
    radio->Transmit(to, request);
}

bool FakeVesselController::Heard(const std::string& fragment) const {
    return CountHeard(fragment) > 0;
}

int FakeVesselController::CountHeard(const std::string& fragment) const {
    // Counts texts, not occurrences: a text holding the fragment twice adds one.
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(fragment) != std::string::npos;
    }));
}

std::string FakeVesselController::LastCodes() const {
    std::string codes;
    for (IControllerCommand* command : offered) {
        if (!codes.empty()) {
            codes += ' ';
        }
        // A null entry or code becomes "?", keeping later codes in position: ACLR, null, SO gives
        // "ACLR ? SO".
        codes += command != nullptr && command->code != nullptr ? command->code : "?";
    }
    return codes;
}

// ---- fixture -------------------------------------------------------------------------------

ControllerTest::ControllerTest() {
    w.Seed(7);
    earth = w.AddBody("Earth", 6371000.0);
    alpha = w.AddBase(earth, "Alpha", 28.5, -80.6).Pad(0, -150).Pad(0, -50).Pad(0, 50).Pad(0, 150);
    zero = w.AddBase(earth, "Zero", 0.0, 0.0).Pad(0, 0);
    flyer = w.AddVessel("GL-01").At(earth, 28.5, -80.9, 2000).Heading(90).Airspeed(150);
    lander = w.AddVessel("GL-02").LandedAt(alpha, 3);
    stepToken = w.Sim().stepped.Connect([this](const zsim::Simulation&) { main.Update(w.Time()); });
}

ControllerTest::~ControllerTest() {
    // The callback captures this, and main is destroyed before w, so it must be gone before the
    // members are.
    w.Sim().stepped.Disconnect(stepToken);
}

}  // namespace ctest
