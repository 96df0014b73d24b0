// The older command set: texts, menu entries and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "single_module/CMFDCmdContactOK.h"
#include "single_module/CMFDCmdDepClearanceOK.h"
#include "single_module/CMFDCmdSignedOff.h"
#include "single_module/CSingleCommand.h"
#include "single_module/CTrafficCmdContact.h"
#include "single_module/CTrafficCmdDepClearBase.h"
#include "single_module/CTrafficCmdSignOff.h"
#include "single_module/tests/SingleFixture.h"

namespace {

using single_test::SingleWorld;

// Builds the request and reply commands of a tower dialogue by hand and checks their texts, menu
// data and copies; nothing is transmitted. The fixture starts a world with the bundled
// configuration and takes two ends from it: Alpha's tower and the MFD controller of GL-01.
// Requests go out with the MFD as sender, replies with the tower as sender and the MFD as
// recipient. The buffer test builds its own small world instead, because it needs a base with a
// long name.
class Commands : public ::testing::Test {
protected:
    Commands() : w("commands") {
        w.BundledConfig();
        w.Start();
        // The look-up has to follow Start(), which is what creates the controllers from the
        // configuration.
        tower = w.main->FindBaseController(w.Base("Alpha"));
        mfd = w.OpenMFD("GL-01");
    }

    SingleWorld w;
    CTrafficController* tower = nullptr;
    MFDController* mfd = nullptr;
};

TEST_F(Commands, TextsNameTheControllerTheVesselAndTheBase) {
    CTrafficCmdContact contact;
    contact.controller = tower;
    contact.sender = mfd;
    CTrafficCmdSignOff signOff;
    signOff.sender = mfd;
    // Neither departure command gets a sender or recipient: their texts depend on the base alone.
    CTrafficCmdDepClearBase departure;
    CMFDCmdContactOK contactOK;
    contactOK.sender = tower;
    contactOK.recipient = mfd;
    CMFDCmdDepClearanceOK cleared;
    CMFDCmdSignedOff signedOff;
    signedOff.sender = tower;
    signedOff.recipient = mfd;

    EXPECT_STREQ(contact.GetMessage(), "Alpha_TWR. This is GL-01.");
    EXPECT_STREQ(signOff.GetMessage(), "GL-01, Signing Off.");
    EXPECT_STREQ(contactOK.GetMessage(), "GL-01 This is Alpha_TWR. Roger.");
    EXPECT_STREQ(signedOff.GetMessage(), "Alpha_TWR Roger. Signed Off GL-01.");

    struct Row {
        OBJHANDLE base;
        const char* request;
        const char* reply;
    };
    // A null handle and a handle that is a planet rather than a base both give the refusal text,
    // in the request as well as in the reply.
    const Row rows[] = {
        {w.Base("Charlie"), "Request Departure clearance to Charlie.",
         "Departure Clearance to Charlie granted."},
        {nullptr, "Not a valid base. Clearance denied.", "Not a valid base. Clearance denied."},
        {w.Body("Earth"), "Not a valid base. Clearance denied.",
         "Not a valid base. Clearance denied."},
    };
    // The same two commands serve every row, so GetMessage() must build its text from the current
    // base each time; a text kept from the Charlie row would fail the next one.
    for (const Row& row : rows) {
        departure.base = row.base;
        cleared.base = row.base;
        EXPECT_STREQ(departure.GetMessage(), row.request);
        EXPECT_STREQ(cleared.GetMessage(), row.reply);
    }
    // The templates as they stand.
    EXPECT_STREQ(static_cast<CActionCommand&>(departure).CActionCommand::GetMessage(),
                 "Request Departure Clearance.");
}

// The name has 20 characters. The request keeps the first 8, "Kennedy " with its trailing space,
// hence the gap before the full stop; the reply keeps 18, up to "Cent".
TEST(CommandTexts, BaseNamesAreCutToTheirBuffers) {
    SingleWorld far("long-base", false);
    auto* body = far.world->AddBody("Earth", 6371000.0);
    far.world->AddBase(body, "Kennedy Space Center", 28.5, -80.6);
    CTrafficCmdDepClearBase departure;
    departure.base = far.Base("Kennedy Space Center");
    CMFDCmdDepClearanceOK cleared;
    cleared.base = departure.base;
    EXPECT_STREQ(departure.GetMessage(), "Request Departure clearance to Kennedy .");
    EXPECT_STREQ(cleared.GetMessage(), "Departure Clearance to Kennedy Space Cent granted.");
}

TEST_F(Commands, MenuEntriesAndCopies) {
    struct Row {
        std::unique_ptr<CTrafficCommand> command;
        const char* label;
        const char* suffix;
        const char* code;
        bool needsBase;
    };
    Row rows[] = {
        {std::make_unique<CTrafficCmdContact>(), "Contact Traffic Controller", "", "CNC", false},
        {std::make_unique<CTrafficCmdSignOff>(), "Sign Off", "", "SO", false},
        {std::make_unique<CTrafficCmdDepClearBase>(), "Departure Clearance", " to Base", "DClB",
         true},
    };
    for (Row& row : rows) {
        CTrafficCommand& original = *row.command;
        // All four fields are filled so that the null checks on the copy show what Clone() drops.
        original.controller = tower;
        original.sender = mfd;
        original.recipient = tower;
        original.base = w.Base("Alpha");
        // An output left null would fail even against the empty suffix, since EXPECT_STREQ tells
        // null from "".
        const char *label = nullptr, *suffix = nullptr, *code = nullptr;
        original.GetMenuText(&label, &suffix, &code);
        EXPECT_STREQ(label, row.label);
        EXPECT_STREQ(suffix, row.suffix);
        EXPECT_STREQ(code, row.code);
        EXPECT_EQ(original.needsBase, row.needsBase);

        // A copy keeps its controller but loses sender, recipient and base, which belong to one
        // particular transmission.
        std::unique_ptr<CTrafficCommand> copy(original.Clone());
        EXPECT_STREQ(copy->code, row.code);
        EXPECT_EQ(copy->needsBase, row.needsBase);
        EXPECT_EQ(copy->controller, tower);
        EXPECT_EQ(copy->sender, nullptr);
        EXPECT_EQ(copy->recipient, nullptr);
        EXPECT_EQ(copy->base, nullptr);

        // On the main page the command is an entry addressed from its controller, and the copy
        // the page sends carries a copy of the command.
        std::unique_ptr<CSingleCommand> entry(CSingleCommand::Offer(&original));
        EXPECT_STREQ(entry->code, row.code);
        EXPECT_STREQ(entry->label, row.label);
        EXPECT_EQ(entry->needsBase, row.needsBase);
        // The original's sender is the MFD, yet the entry names the tower: whoever sends a copy
        // takes its recipient from this field.
        EXPECT_EQ(entry->sender, tower);
        std::unique_ptr<Corvex::Commands::ITrafficCommand> sent(entry->Clone());
        auto* carried = dynamic_cast<CSingleCommand*>(sent.get());
        ASSERT_NE(carried, nullptr);
        EXPECT_NE(carried->GetAction(), &original);
        // Unlike a plain command's copy, the entry's copy keeps its sender, so the way back to the
        // offering controller survives.
        EXPECT_EQ(carried->sender, tower);
        EXPECT_TRUE(carried->IsRequest());
    }
}

TEST_F(Commands, AReplyCarriesItsTextAndCannotBeCopied) {
    auto* reply = new CMFDCmdSignedOff();
    reply->sender = tower;
    reply->recipient = mfd;
    std::unique_ptr<CSingleCommand> carried(CSingleCommand::Carry(reply));
    EXPECT_STREQ(carried->GetMessage(), "Alpha_TWR Roger. Signed Off GL-01.");
    EXPECT_FALSE(carried->IsRequest());
    // A carried reply yields null here, so code that clones commands has to check the result
    // before using it.
    EXPECT_EQ(carried->Clone(), nullptr);
}

}  // namespace
