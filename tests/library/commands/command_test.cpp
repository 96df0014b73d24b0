// The library's command classes: what Execute calls on the handler, what Clone carries over,
// and which payloads DisposePayload destroys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "library/commands/CmdAutopilot.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/CmdFrequencyChangeXPONDER.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"
#include "tests/support/FakeControllers.h"
#include "tests/support/FakeTasks.h"

namespace {

using namespace Corvex::Commands;
using zsim::test::FakeMFDController;
using zsim::test::FakeTrafficController;

// One row per command class: how to make it and the texts it must have. A null label marks a class
// that has neither label nor code.
struct CommandClass {
    const char* name;
    // Returns a new heap object on each call, which the caller owns.
    std::function<IControllerCommand*()> make;
    const char* messageTemplate;
    const char* label;
    const char* code;
};

class CommandClasses : public ::testing::TestWithParam<CommandClass> {};

// Identity here means type, template, sender, recipient, handler, label and code. The arguments of
// one particular use (the needs flags, base, pad number and parameter) must be back at their
// defaults in the clone.
TEST_P(CommandClasses, HaveTheirTextsAndCloneTheirIdentityOnly) {
    const CommandClass& c = GetParam();
    FakeTrafficController tower("Habana_TWR");
    FakeMFDController vessel("GL-01");
    std::unique_ptr<IControllerCommand> original(c.make());
    EXPECT_STREQ(original->GetTemplate(), c.messageTemplate);
    if (c.label == nullptr) {
        EXPECT_EQ(original->label, nullptr);
    } else {
        EXPECT_STREQ(original->label, c.label);
        EXPECT_STREQ(original->labelSuffix, "");
        EXPECT_STREQ(original->code, c.code);
    }

    original->sender = &vessel;
    original->recipient = &tower;
    original->SetHandler(&tower);
    // From here on each argument gets a value other than its default, so that one copied by
    // mistake would show up in the clone.
    original->needsPad = original->needsBase = original->needsVessel = true;
    // Any non-null address serves here, because the test only checks that the clone's base is
    // null.
    original->base = reinterpret_cast<OBJHANDLE>(&tower);
    original->padNumber = 3;
    original->parameter = 1;
    // Changes the text after construction, so a clone rebuilt from the class's own literal would
    // not match. The template is passed as an argument, not as the format, so its percent signs
    // stay as they are: "%TO% - This is %FM%" becomes "changed %TO% - This is %FM%".
    std::snprintf(original->messageTemplate, kMessageSize, "changed %s", c.messageTemplate);

    std::unique_ptr<ITrafficCommand> copy(original->Clone());
    auto* clone = dynamic_cast<IControllerCommand*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // Through references to the polymorphic base, typeid gives the dynamic type, so a clone sliced
    // down to a base class would fail the comparison.
    const ITrafficCommand& cloned = *clone;
    const ITrafficCommand& source = *original;
    EXPECT_EQ(typeid(cloned), typeid(source));
    EXPECT_STREQ(clone->GetTemplate(), original->GetTemplate());
    EXPECT_EQ(clone->sender, &vessel);
    EXPECT_EQ(clone->recipient, &tower);
    EXPECT_EQ(clone->handler, &tower);
    // Compares addresses, not characters: the clone has to point at the same label and code
    // strings. For classes without a label both sides are null.
    EXPECT_EQ(clone->label, original->label);
    EXPECT_EQ(clone->code, original->code);
    EXPECT_FALSE(clone->needsPad || clone->needsBase || clone->needsVessel);
    EXPECT_EQ(clone->base, nullptr);
    EXPECT_EQ(clone->padNumber, -1);
    EXPECT_EQ(clone->parameter, -1);
}

const CommandClass kClasses[] = {
    {"Controller", [] { return new IControllerCommand("given"); }, "given", nullptr, nullptr},
    {"Message", [] { return new IMessageCommand("Roger"); }, "Roger", nullptr, nullptr},
    {"List", [] { return new CmdList(); }, "", nullptr, nullptr},
    {"InitialiseContact", [] { return new CmdInitialiseContact(); }, "%TO% - This is %FM%",
     "Contact Controller", "CNTC"},
    {"BreakContact", [] { return new CmdBreakContact(); }, "%TO% - %FM% signing off.", "Sign Off",
     "SO"},
    {"FrequencyNAV", [] { return new CmdFrequencyChangeNAV(7); }, "", "Set NAV Frequency", "SNAV"},
    {"FrequencyCOM", [] { return new CmdFrequencyChangeCOM(7); }, "", "Set COM Frequency", "SCOM"},
    {"FrequencyXPONDER", [] { return new CmdFrequencyChangeXPONDER(7); }, "",
     "Set XPONDER Frequency", "SXND"},
    {"Autopilot", [] { return new CmdAutopilot(); }, "", "Autopilot", "AP"},
};

// The row's name becomes part of the test name, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(All, CommandClasses, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandExecute, MessagesGoToReceiveMessageAndOtherCommandsToReceiveCommand) {
    FakeTrafficController tower("Habana_TWR");
    // On the heap because the handler takes the message over, unlike the commands below, which the
    // fake only records.
    auto* message = new IMessageCommand("Roger");
    CmdInitialiseContact contact;
    CmdBreakContact signOff;
    CmdList list;

    message->SetHandler(&tower);
    message->Execute();  // ReceiveMessage uses the message up
    // The element type is spelled out because the three pointers have different types and could
    // not be deduced as one list.
    for (IControllerCommand* command :
         std::initializer_list<IControllerCommand*>{&contact, &signOff, &list}) {
        command->SetHandler(&tower);
        command->Execute();
    }
    EXPECT_EQ(tower.inbox.messages, (std::vector<std::string>{"Roger "}));
    // Pointer comparison: the handler must have received these very objects, in the order they
    // were executed.
    EXPECT_EQ(tower.inbox.commands, (std::vector<IControllerCommand*>{&contact, &signOff, &list}));
    tower.inbox.commands.clear();  // they live on this stack

    // The base class has a handler here but calls nothing on it; the empty inbox checked below
    // covers this case as well as the command without a handler.
    IControllerCommand plain("nothing");
    plain.SetHandler(&tower);
    plain.Execute();
    CmdInitialiseContact unhandled;
    unhandled.Execute();  // no handler: nothing happens
    EXPECT_TRUE(tower.inbox.commands.empty());
}

TEST(CommandExecute, ListNotesTheGenerationItsHandlerTook) {
    FakeMFDController vessel("GL-01");
    CmdList list;
    // The generation is set before Execute, and the same 4 must come back in takenGeneration once
    // the handler has taken the list.
    list.generation = 4;
    list.SetHandler(&vessel);
    list.Execute();
    EXPECT_EQ(list.takenGeneration, 4);
    // The list is destroyed before the vessel, so its pointer must leave the inbox first or it
    // would dangle.
    vessel.inbox.commands.clear();
}

TEST(CommandExecute, FrequencyChangesRetuneOnlyAnMFDController) {
    FakeMFDController vessel("GL-01");
    FakeTrafficController tower("Habana_TWR");
    CmdFrequencyChangeNAV nav(10);
    CmdFrequencyChangeCOM com(20);
    CmdFrequencyChangeXPONDER xponder(30);
    // Each command runs on the tower first and then on the vessel. Exactly one channel per vector
    // afterwards shows that only the vessel's run retuned anything.
    for (IControllerCommand* command :
         std::initializer_list<IControllerCommand*>{&nav, &com, &xponder}) {
        command->SetHandler(&tower);
        command->Execute();
        command->SetHandler(&vessel);
        command->Execute();
    }
    EXPECT_EQ(vessel.navChannels, std::vector<int>{10});
    EXPECT_EQ(vessel.comChannels, std::vector<int>{20});
    EXPECT_EQ(vessel.transponderChannels, std::vector<int>{30});
    EXPECT_TRUE(tower.inbox.commands.empty());

    // The channel belongs to what the command is, so Clone keeps it, unlike the base, pad number
    // and parameter.
    std::unique_ptr<ITrafficCommand> copy(com.Clone());
    EXPECT_EQ(static_cast<CmdFrequencyChangeCOM*>(copy.get())->channel, 20);
}

TEST(CommandClone, ListClonesItsEntriesInOrderAndOwnsTheClones) {
    CmdList list;
    CmdInitialiseContact contact;
    CmdFrequencyChangeCOM com(200);
    // The entries are locals of two different types, so the clone has to copy each by its dynamic
    // type and keep the COM channel of 200.
    list.commands = {&contact, &com};
    std::unique_ptr<ITrafficCommand> copy(list.Clone());
    auto* clone = dynamic_cast<CmdList*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->commands.size(), 2u);
    EXPECT_NE(clone->commands[0], &contact);
    EXPECT_NE(dynamic_cast<CmdInitialiseContact*>(clone->commands[0]), nullptr);
    EXPECT_EQ(dynamic_cast<CmdFrequencyChangeCOM*>(clone->commands[1])->channel, 200);
    // Both locals are destroyed before the list is, so their pointers are taken out while they are
    // still valid.
    list.commands.clear();  // the original's entries belong to whoever filled it
}

TEST(DisposePayload, DestroysEveryPayloadExceptACommandList) {
    // Raised by the tracked payloads when they are destroyed; the null payload is accepted and
    // adds nothing, which leaves 2.
    int destroyed = 0;
    DisposePayload(new zsim::test::TrackedMessage("lost", &destroyed));
    DisposePayload(new zsim::test::PlainTrafficCommand("lost", &destroyed));
    DisposePayload(nullptr);
    EXPECT_EQ(destroyed, 2);

    CmdList list;  // would be a double free if disposed
    DisposePayload(&list);
}

}  // namespace
