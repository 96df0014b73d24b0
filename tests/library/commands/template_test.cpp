// Expansion of message templates: tokens, macros, the trailing space, the 99-character limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "library/commands/IMessageCommand.h"
#include "sim/host/World.h"
#include "tests/support/FakeControllers.h"

namespace {

using Corvex::Commands::IMessageCommand;
using zsim::test::FakeMFDController;
using zsim::test::FakeTrafficController;

// The case table is built before any fixture exists, so a row names its controllers by these
// values and Controller() turns them into the fixture's objects.
enum Who { kNobody, kPlanet, kVessel };

// Pad number and parameter count from 0, with -1 for none, while the text counts from 1: pad 2
// prints as 3.
struct TemplateCase {
    const char* name;
    const char* text;
    Who sender;
    Who recipient;
    bool withBase;
    int padNumber;
    int parameter;
    const char* expected;
};

class TemplateExpansion : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override {
        // The command holds only handles and is given no world, so this one is made current before
        // any name is looked up.
        world.MakeCurrent();
        zsim::Body& earth = world.AddBody("Earth", 6371000.0);
        base = &world.AddBase(earth, "Habana", 0.4, -1.4);
    }
    Corvex::Interfaces::IController* Controller(Who who) {
        switch (who) {
            case kPlanet:
                return &planet;
            case kVessel:
                return &vessel;
            // kNobody ends up here: the command then has no such controller, and its macro leaves
            // only the space that follows each token.
            default:
                return nullptr;
        }
    }
    zsim::World world;
    OBJHANDLE base = nullptr;
    FakeTrafficController planet{"Earth_PLN"};
    FakeMFDController vessel{"GL-01"};
};

// Spaces, commas, tabs and newlines split the template into tokens, and each token is written with
// one space after it. A token whose first four characters are a macro is replaced whole, so
// "%TO%." loses its full stop, while "%TOX" matches no macro and stays. A macro without a value
// still writes its space, hence the double space in "Pad  free ".
TEST_P(TemplateExpansion, Expands) {
    const TemplateCase& c = GetParam();
    IMessageCommand command(c.text);
    command.sender = Controller(c.sender);
    command.recipient = Controller(c.recipient);
    command.base = c.withBase ? base : nullptr;
    command.padNumber = c.padNumber;
    command.parameter = c.parameter;
    EXPECT_STREQ(command.GetMessage(), c.expected);
    // Expanding again rebuilds the same text from scratch.
    EXPECT_STREQ(command.GetMessage(), c.expected);
}

// The planet controller is named Earth_PLN, the vessel's GL-01.
const TemplateCase kCases[] = {
    {"RogerLosesTheFullStop", "%FM% - Roger %TO%.", kPlanet, kVessel, false, -1, -1,
     "Earth_PLN - Roger GL-01 "},
    {"MissingRecipientLeavesItsSpace", "%TO% - This is %FM%", kVessel, kNobody, false, -1, -1,
     " - This is GL-01 "},
    {"CommaBecomesOneSpace", "Cleared,to land", kNobody, kNobody, false, -1, -1,
     "Cleared to land "},
    {"RunsOfSeparatorsCollapse", "a ,\t\n b", kNobody, kNobody, false, -1, -1, "a b "},
    {"PadIsOneBased", "Pad %PD% free", kNobody, kNobody, false, 2, -1, "Pad 3 free "},
    {"NoPadGivesNothingButTheSpace", "Pad %PD% free", kNobody, kNobody, false, -1, -1,
     "Pad  free "},
    {"ParameterIsOneBased", "Port %PN%", kNobody, kNobody, false, -1, 0, "Port 1 "},
    {"LargestPadStillPrints", "%PD%", kNobody, kNobody, false, 2147483647, -1, "2147483648 "},
    {"RunwayGivesNothing", "Runway %RW%", kNobody, kNobody, false, -1, -1, "Runway  "},
    {"BaseByObjectName", "Welcome to %BS%", kNobody, kNobody, true, -1, -1, "Welcome to Habana "},
    {"NoBaseGivesNothing", "Welcome to %BS%", kNobody, kNobody, false, -1, -1, "Welcome to  "},
    {"OnlyTheFirstFourCharactersCount", "%TO%X %TOX", kNobody, kVessel, false, -1, -1,
     "GL-01 %TOX "},
    {"ShortTokenIsKept", "%T %", kNobody, kVessel, false, -1, -1, "%T % "},
    {"OnlySeparatorsGiveNothing", " , \t\n", kPlanet, kVessel, false, -1, -1, ""},
    {"EmptyTemplate", "", kPlanet, kVessel, false, -1, -1, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TemplateExpansion, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but is not parameterised, so GetParam must not be called here.
TEST_F(TemplateExpansion, VesselNamesAreLookedUpWithAThirtyCharacterBuffer) {
    zsim::Vessel& longName = world.AddVessel("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    IMessageCommand command("%VS% here");
    command.vessel = &longName;
    // The terminator takes one of the 30 characters, which leaves 29 of the name: the 26 letters
    // and "012".
    EXPECT_STREQ(command.GetMessage(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012 here ");
}

// The limit applies to the stored template itself, before any expansion.
TEST(TemplateText, IsCutToNinetyNineCharactersAndNullLeavesItEmpty) {
    std::string longText(150, 'x');
    IMessageCommand command(longText.c_str());
    EXPECT_EQ(std::strlen(command.GetTemplate()), 99u);
    IMessageCommand none(nullptr);
    EXPECT_STREQ(none.GetTemplate(), "");
}

TEST(TemplateText, ExpansionStopsAtNinetyNineCharacters) {
    // 19 macros fit in the template (95 characters) but expand to 114.
    std::string text;
    for (int i = 0; i < 19; ++i) {
        text += "%TO% ";
    }
    FakeMFDController vessel("GL-01");
    IMessageCommand command(text.c_str());
    command.recipient = &vessel;
    std::string expected;
    // 16 names with their spaces make 96 characters, and "GL-" fills the last three. The token
    // that does not fit is cut short, not dropped, and no space follows it.
    for (int i = 0; i < 16; ++i) {
        expected += "GL-01 ";
    }
    expected += "GL-";
    EXPECT_EQ(std::string(command.GetMessage()), expected);
}

}  // namespace
