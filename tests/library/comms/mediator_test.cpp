// The radio ether: who hears a transmission, when it arrives, and what happens to what cannot
// be delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "library/commands/ICommsCommand.h"
#include "library/comms/CMediator.h"
#include "library/util/Diagnostics.h"
#include "tests/support/FakeControllers.h"
#include "tests/support/FakeTasks.h"

namespace {

using Corvex::Commands::CmdInitialiseContact;
using Corvex::Commands::CmdList;
using Corvex::Commands::ICommsCommand;
using Corvex::Commands::IMessageCommand;
using Corvex::CommsDevices::CCommsRadio;
using Corvex::CommsDevices::CMediator;
using zsim::test::FakeMFDController;
using zsim::test::FakeTrafficController;

// What the diagnostics sink saw, one row per distributed transmission.
struct Heard {
    int step;
    std::string from, to, kind, text;
    bool delivered;
    std::vector<std::string> codes;
};

struct Transcript {
    int step = 0;
    std::vector<Heard> rows;
};

void Record(void* context, const ZentrelTransmission* e) {
    auto* transcript = static_cast<Transcript*>(context);
    Heard row{transcript->step,
              e->from ? e->from : "-",
              e->to ? e->to : "-",
              e->kind,
              e->text,
              e->delivered != 0,
              {}};
    for (int i = 0; i < e->codeCount; ++i) {
        row.codes.emplace_back(e->codes[i]);
    }
    transcript->rows.push_back(row);
}

// A tower and two vessels with COM1 on 118.00 MHz (channel 200); COM2 of both on channel 300.
class Ether : public ::testing::Test {
protected:
    void SetUp() override {
        tower.AddRadio(&mediator, 118.0f);
        for (FakeMFDController* vessel : {&first, &second}) {
            vessel->AddRadios(&mediator);
            vessel->com1->SetChannel(200);
            vessel->com2->SetChannel(300);
        }
        ZentrelDiagnostics sink{};
        sink.context = &transcript;
        sink.transmission = &Record;
        Corvex::Diagnostics::Install(&sink);
    }
    void TearDown() override { Corvex::Diagnostics::Install(nullptr); }

    // One simulation step: the mediator first, then the controllers in registration order.
    void Step() {
        ++transcript.step;
        t += 0.1;
        mediator.Update(t);
        tower.Update(t);
        first.Update(t);
        second.Update(t);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
        }
    }

    CMediator mediator;  // outlives the controllers, which unregister on destruction
    FakeTrafficController tower{"Habana_TWR"};
    FakeMFDController first{"GL-01"};
    FakeMFDController second{"GL-02"};
    Transcript transcript;
    double t = 0.0;
};

TEST_F(Ether, AddresseeGetsTheCommandAndEveryOtherRadioOnTheChannelTheText) {
    first.com2->SetChannel(200);  // both of the first vessel's radios listen
    tower.SendMessage(&first, "%FM% - Roger %TO%.");
    // Out of the tower's radio, distributed, then one command handled per step: both of the
    // first vessel's radios were polled in the same step.
    Steps(4);

    const std::string text = "Habana_TWR - Roger GL-01 ";
    // COM1 delivers the message itself, COM2 the overheard copy.
    EXPECT_EQ(first.inbox.messages, (std::vector<std::string>{text, text}));
    EXPECT_EQ(second.inbox.messages, std::vector<std::string>{text});
    EXPECT_EQ(tower.inbox.messages, std::vector<std::string>{text});  // the sender hears itself
    ASSERT_EQ(transcript.rows.size(), 1u);
    EXPECT_EQ(transcript.rows[0].step, 2);
    EXPECT_TRUE(transcript.rows[0].delivered);
}

// A crowded channel: the vessels' controllers fall behind while the tower talks. What is
// addressed to a radio all arrives; of what it overheard it keeps the newest, as many as a pilot
// could still be shown. A tower's replies go to the pilot's radio; its procedure texts go to the
// tower's own radio with the pilot as their recipient, so the pilot hears them only as copies,
// which must be kept just the same.
enum class Addressing { kToThePilot, kToTheTowerItself };

class CrowdedEther : public Ether, public ::testing::WithParamInterface<Addressing> {
protected:
    void Send(FakeMFDController* pilot, const std::string& text) {
        if (GetParam() == Addressing::kToThePilot) {
            tower.SendMessage(pilot, text.c_str());
            return;
        }
        auto* message = new IMessageCommand(text.c_str());
        message->sender = &tower;
        message->recipient = pilot;
        tower.radio->Transmit(&tower, message);
    }
};

TEST_P(CrowdedEther, ARadioThatFallsBehindKeepsTheNewestOverheardTextsAndAllThatIsMeantForIt) {
    std::vector<std::string> toFirst;
    for (int i = 0; i < 30; ++i) {
        std::string text = "m" + std::to_string(i);
        Send(&first, text);
        toFirst.push_back(text + " ");
        if (i == 5) {
            Send(&second, "for second");
            toFirst.push_back("for second ");
        }
    }
    for (int i = 0; i < 40; ++i) {  // the vessels' controllers are not stepped
        t += 0.1;
        mediator.Update(t);
        tower.Update(t);
    }
    Steps(200);
    EXPECT_EQ(first.inbox.messages, toFirst);  // 30 meant for it, and one overheard
    std::vector<std::string> toSecond{"for second "};
    toSecond.insert(toSecond.end(), toFirst.end() - CCommsRadio::kKeptOverheard, toFirst.end());
    EXPECT_EQ(second.inbox.messages, toSecond);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CrowdedEther,
                         ::testing::Values(Addressing::kToThePilot, Addressing::kToTheTowerItself),
                         [](const ::testing::TestParamInfo<Addressing>& info) {
                             return info.param == Addressing::kToThePilot ? "SentToThePilot"
                                                                          : "SentToTheTowerItself";
                         });

TEST_F(Ether, RadiosOnOtherChannelsHearNothing) {
    second.com1->SetChannel(201);
    tower.SendMessage(&first, "Cleared");
    Steps(4);
    EXPECT_EQ(first.inbox.messages, std::vector<std::string>{"Cleared "});
    EXPECT_TRUE(second.inbox.messages.empty());
}

TEST_F(Ether, ReplyIsDroppedWhenTheAddresseeRetunesBeforeDeliveryButOthersStillHearIt) {
    int destroyed = 0;
    tower.radio->Transmit(&first, new zsim::test::TrackedMessage("Cleared", &destroyed));
    Step();                       // handed to the mediator
    first.com1->SetChannel(250);  // the pilot retunes before distribution
    Steps(3);
    EXPECT_TRUE(first.inbox.messages.empty());
    EXPECT_EQ(second.inbox.messages, std::vector<std::string>{"Cleared "});
    EXPECT_EQ(destroyed, 1);  // the undelivered payload is disposed of at once
    ASSERT_EQ(transcript.rows.size(), 1u);
    EXPECT_FALSE(transcript.rows[0].delivered);
}

TEST_F(Ether, TransmissionsOfOneStepAreDistributedOnePerStepInHandOverOrder) {
    tower.SendMessage(&first, "one");
    first.com1->Transmit(&tower, new IMessageCommand("two"));
    second.com1->Transmit(&tower, new IMessageCommand("three"));
    Steps(5);
    ASSERT_EQ(transcript.rows.size(), 3u);
    EXPECT_EQ(transcript.rows[0].text, "one ");
    EXPECT_EQ(transcript.rows[1].text, "two ");
    EXPECT_EQ(transcript.rows[2].text, "three ");
    EXPECT_EQ(transcript.rows[0].step, 2);
    EXPECT_EQ(transcript.rows[1].step, 3);
    EXPECT_EQ(transcript.rows[2].step, 4);
}

TEST_F(Ether, ARadioHandsOverOneTransmissionPerStepAndTheMediatorDistributesOne) {
    for (int i = 0; i < 3; ++i) {
        tower.SendMessage(&first, "queued");
    }
    tower.Update(0.0);  // one leaves the radio
    EXPECT_EQ(mediator.GetPendingCount(), 1u);
    tower.Update(0.0);
    EXPECT_EQ(mediator.GetPendingCount(), 2u);

    for (int i = 0; i < 4; ++i) {
        mediator.ReceiveTransmission(
            new ICommsCommand(tower.radio, first.com1, 200, new IMessageCommand("backlog")));
    }
    for (std::size_t left = 5; left > 0; --left) {
        mediator.Update(0.0);
        EXPECT_EQ(mediator.GetPendingCount(), left);
    }
    // Whatever still sits in the radios' queues is released with them.
}

TEST_F(Ether, TextlessPayloadMakesNoCopies) {
    auto* list = new CmdList();  // empty template: nothing to overhear
    tower.radio->Transmit(&first, list);
    Steps(3);
    EXPECT_TRUE(second.inbox.messages.empty());
    EXPECT_TRUE(tower.inbox.messages.empty());
    ASSERT_EQ(first.inbox.commands.size(), 1u);
    EXPECT_EQ(first.inbox.commands[0], list);
    delete list;  // its sender owns it
    first.inbox.commands.clear();
}

TEST_F(Ether, CommandListsThatCannotBeDeliveredStayWithTheirSender) {
    CmdList list;
    CmdInitialiseContact contact;
    list.commands.push_back(&contact);
    list.sender = &tower;
    list.recipient = &first;
    tower.radio->Transmit(&first, &list);
    Step();
    first.com1->SetChannel(250);
    Steps(2);
    ASSERT_EQ(transcript.rows.size(), 1u);
    EXPECT_EQ(transcript.rows[0].kind, "list");
    EXPECT_EQ(transcript.rows[0].codes, std::vector<std::string>{"CNTC"});
    EXPECT_EQ(transcript.rows[0].from, "Habana_TWR");
    EXPECT_EQ(transcript.rows[0].to, "GL-01");
    EXPECT_TRUE(first.inbox.commands.empty());
}

TEST_F(Ether, DiagnosticsTellMessagesFromRequests) {
    auto* contact = new CmdInitialiseContact();
    contact->sender = &first;
    contact->recipient = &tower;
    first.com1->Transmit(&tower, contact);
    Steps(2);
    Corvex::Diagnostics::Install(nullptr);  // nothing is reported without a sink
    tower.SendMessage(&first, "quiet");
    Steps(3);
    ASSERT_EQ(transcript.rows.size(), 1u);
    EXPECT_EQ(transcript.rows[0].kind, "request");
    EXPECT_EQ(transcript.rows[0].text, "Habana_TWR - This is GL-01 ");
    // The sender's own radio overheard the request.
    EXPECT_EQ(first.inbox.messages,
              (std::vector<std::string>{"Habana_TWR - This is GL-01 ", "quiet "}));
}

TEST_F(Ether, TransmittingToAControllerWithoutARadioLosesThePayload) {
    FakeTrafficController silent("Nowhere_TWR");
    int destroyed = 0;
    tower.radio->Transmit(&silent, new zsim::test::TrackedMessage("anyone?", &destroyed));
    EXPECT_EQ(destroyed, 1);
    Steps(3);
    EXPECT_TRUE(transcript.rows.empty());
}

TEST_F(Ether, AnUnregisteredListenerReceivesNothingThatWasStillPending) {
    auto vessel = std::make_unique<FakeMFDController>("GL-03");
    vessel->AddRadios(&mediator);
    vessel->com1->SetChannel(200);
    int destroyed = 0;
    tower.radio->Transmit(vessel.get(), new zsim::test::TrackedMessage("gone", &destroyed));
    Step();
    vessel.reset();  // unregisters and destroys its radios while the reply is pending
    EXPECT_EQ(destroyed, 1);
    Steps(2);
    EXPECT_TRUE(transcript.rows.empty());
}

// A tower's procedure text goes to the tower's own radio and names the vessel only as its
// recipient. A vessel deleted while such a text waits in the ether takes the text along: expanding
// it later would read the destroyed controller's name.
TEST_F(Ether, ATextNamingAControllerWhoseLastRadioWentIsNotDistributedAfterIt) {
    auto vessel = std::make_unique<FakeMFDController>("GL-03");
    vessel->AddRadios(&mediator);
    vessel->com1->SetChannel(200);
    int destroyed = 0;
    auto* message = new zsim::test::TrackedMessage("%TO% Please hold position.", &destroyed);
    message->sender = &tower;
    message->recipient = vessel.get();
    tower.radio->Transmit(&tower, message);
    Step();  // handed to the mediator, distributed in the next step
    ASSERT_EQ(mediator.GetPendingCount(), 1u);
    vessel.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mediator.GetPendingCount(), 0u);
    Steps(2);
    EXPECT_TRUE(transcript.rows.empty());
    EXPECT_TRUE(tower.inbox.messages.empty());
}

TEST_F(Ether, WhatAnUnregisteredListenerSentIsNotDistributedAfterIt) {
    auto vessel = std::make_unique<FakeMFDController>("GL-03");
    vessel->AddRadios(&mediator);
    vessel->com1->SetChannel(200);
    int destroyed = 0;
    vessel->com1->Transmit(&tower, new zsim::test::TrackedMessage("still there?", &destroyed));
    vessel->Update(0.1);  // the radio hands the transmission to the mediator
    vessel.reset();       // its owner is destroyed before the mediator distributes it
    EXPECT_EQ(destroyed, 1);
    Steps(2);
    EXPECT_TRUE(transcript.rows.empty());
}

TEST(Mediator, RegistrationKeepsTheFirstOwnerAndUnregisteringPassesToTheNextRadio) {
    CMediator mediator;
    FakeMFDController a("GL-01"), b("GL-02");
    CCommsRadio com1(&mediator), com2(&mediator);
    mediator.RegisterListener(&a, &com1);
    mediator.RegisterListener(&a, &com2);
    mediator.RegisterListener(&b, &com1);  // already registered: ignored
    EXPECT_EQ(mediator.GetOwner(&com1), &a);
    EXPECT_EQ(mediator.FindListener(&b), nullptr);
    EXPECT_EQ(mediator.FindListener(&a), &com1);
    mediator.UnregisterListener(nullptr, &com1);  // the owner argument is not needed
    EXPECT_EQ(mediator.GetOwner(&com1), nullptr);
    EXPECT_EQ(mediator.FindListener(&a), &com2);
    mediator.UnregisterListener(&a, &com2);
    EXPECT_EQ(mediator.FindListener(&a), nullptr);
    EXPECT_EQ(mediator.GetListenerCount(), 0u);
}

TEST(Mediator, IsOnePerProcessUntilDestroyed) {
    CMediator* mediator = CMediator::GetInstance();
    EXPECT_EQ(CMediator::GetInstance(), mediator);
    CMediator::DestroyInstance();
    CMediator::DestroyInstance();  // harmless when there is none
}

// Replies to a vessel go to the radio it registered first (COM1), wherever the two radios
// happen to lie in memory.
class FirstRegisteredRadio : public ::testing::TestWithParam<bool> {};

TEST_P(FirstRegisteredRadio, ReceivesTheRepliesWhateverTheAddresses) {
    CMediator mediator;
    FakeTrafficController tower("Habana_TWR");
    tower.AddRadio(&mediator, 118.0f);
    auto* a = new CCommsRadio(&mediator);
    auto* b = new CCommsRadio(&mediator);
    bool com1Lower = GetParam();
    CCommsRadio* com1 = (a < b) == com1Lower ? a : b;
    CCommsRadio* com2 = com1 == a ? b : a;
    FakeMFDController vessel("GL-01");
    vessel.ownsRadios = true;
    vessel.UseRadios(&mediator, com1, com2);
    com1->SetChannel(200);
    com2->SetChannel(300);

    EXPECT_EQ(mediator.FindListener(&vessel), com1);
    tower.SendMessage(&vessel, "Roger");
    for (double t = 0.1; t < 0.45; t += 0.1) {
        mediator.Update(t);
        tower.Update(t);
        vessel.Update(t);
    }
    EXPECT_EQ(vessel.inbox.messages, std::vector<std::string>{"Roger "});
}

INSTANTIATE_TEST_SUITE_P(BothAddressOrders, FirstRegisteredRadio, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "Com1Lower" : "Com1Higher");
                         });

}  // namespace
