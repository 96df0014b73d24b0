// The single-module build's delivery rule: one transmission per step; the addressee gets a text
// copy and then the transmission, the sender a text copy, whatever their channels; nobody else
// hears anything. Registration and the look-up by owner are the shared mediator's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/commands/ICommsCommand.h"
#include "library/commands/IMessageCommand.h"
#include "single_module/CSingleMediator.h"
#include "single_module/CSingleRadio.h"

namespace {

using Corvex::Commands::ITrafficCommand;

// A transmission that is not a text: what the addressee gets besides the copies.
struct Probe : Corvex::Commands::IControllerCommand {
    explicit Probe(const char* text) : IControllerCommand(text) {}
    const char* GetMessage() override { return messageTemplate; }
};

// A radio that reports what reaches it, in order.
struct Ear : CSingleRadio {
    explicit Ear(CSingleMediator* mediator, float mhz) : CSingleRadio(mediator, mhz) {}
    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        while (ITrafficCommand* payload = GetNextCommand()) {
            const bool isProbe = dynamic_cast<Probe*>(payload) != nullptr;
            heard.push_back(std::string(isProbe ? "command: " : "text: ") + payload->GetMessage());
            delete payload;
        }
        return heard;
    }
};

class SingleMediatorTest : public ::testing::Test {
protected:
    SingleMediatorTest()
        : tower(&mediator, 118.00f), pilot(&mediator, 108.00f), bystander(&mediator, 118.00f) {
        mediator.RegisterListener(nullptr, &tower);
        mediator.RegisterListener(nullptr, &pilot);
        mediator.RegisterListener(nullptr, &bystander);
    }
    ~SingleMediatorTest() override {
        for (Ear* ear : {&tower, &pilot, &bystander}) {
            mediator.UnregisterListener(nullptr, ear);
        }
    }

    // The order within a simulation step: the mediator first, then the radios.
    void Step() {
        mediator.Update(0.0);
        for (Ear* ear : {&tower, &pilot, &bystander}) {
            ear->Update(0.0);
        }
    }
    ITrafficCommand* Command(const char* text) { return new Probe(text); }

    CSingleMediator mediator;
    Ear tower;
    Ear pilot;
    Ear bystander;
};

// The copies are the shared plain radio texts, expanded as the two-module build's copies are:
// commas go, every token is followed by one space.
TEST_F(SingleMediatorTest, AddresseeHearsTheTextThenTheTransmissionAndTheSenderTheText) {
    tower.Transmit(&pilot, Command("GL-01, Signing Off."));
    Step();  // the tower's radio hands it over
    Step();  // distributed: text copies to both ends; the pilot's radio takes one envelope
    Step();  // the pilot's radio takes the transmission itself
    EXPECT_EQ(pilot.Heard(), (std::vector<std::string>{"text: GL-01 Signing Off. ",
                                                       "command: GL-01, Signing Off."}));
    EXPECT_EQ(tower.Heard(), (std::vector<std::string>{"text: GL-01 Signing Off. "}));
    // On the tower's channel, but neither end: hears nothing.
    EXPECT_TRUE(bystander.Heard().empty());
}

TEST_F(SingleMediatorTest, OneTransmissionIsDistributedPerStep) {
    tower.Transmit(&pilot, Command("one"));
    bystander.Transmit(&pilot, Command("two"));
    Step();
    EXPECT_EQ(mediator.GetPendingCount(), 2u);
    Step();
    EXPECT_EQ(mediator.GetPendingCount(), 1u);
    Step();
    EXPECT_EQ(mediator.GetPendingCount(), 0u);
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_EQ(pilot.Heard(), (std::vector<std::string>{"text: one ", "command: one", "text: two ",
                                                       "command: two"}));
}

TEST_F(SingleMediatorTest, AListenerThatGoesLosesWhatIsPendingForItAndHearsNoEcho) {
    Ear leaving(&mediator, 118.00f);
    mediator.RegisterListener(nullptr, &leaving);
    tower.Transmit(&leaving, Command("for the leaving radio"));
    leaving.Transmit(&tower, Command("from the leaving radio"));
    Step();
    leaving.Update(0.0);  // hands its own transmission over
    mediator.UnregisterListener(nullptr, &leaving);
    EXPECT_EQ(mediator.GetPendingCount(), 1u);
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(tower.Heard(), (std::vector<std::string>{"text: from the leaving radio ",
                                                       "command: from the leaving radio"}));
    EXPECT_TRUE(leaving.Heard().empty());
    EXPECT_EQ(mediator.FindListener(nullptr), &tower);
}

}  // namespace
