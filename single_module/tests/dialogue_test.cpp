// The dialogue of the single-module build below the display: a vessel's MFD controller boots and
// contacts the tower, is answered by radio and offered the tower's commands, asks for departure
// clearance and signs off. Requests are sent as the main page sends them: a copy of the offered
// entry, addressed back to the controller that offered it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/commands/IControllerCommand.h"
#include "library/util/Diagnostics.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/MFDMessages.h"
#include "single_module/CTrafficControllerBase.h"
#include "single_module/CVesselRecord.h"
#include "single_module/tests/SingleFixture.h"

namespace {

using single_test::SingleWorld;
using ::testing::ElementsAre;

// What the mediator distributes, as "from -> to [kind]: text".
class Transcript {
public:
    Transcript() {
        ZentrelDiagnostics sink{};
        sink.context = this;
        sink.transmission = &Transcript::OnTransmission;
        Corvex::Diagnostics::Install(&sink);
    }
    ~Transcript() { Corvex::Diagnostics::Install(nullptr); }
    std::vector<std::string> lines;

private:
    static void OnTransmission(void* context, const ZentrelTransmission* e) {
        static_cast<Transcript*>(context)->lines.push_back(std::string(e->from ? e->from : "") +
                                                           " -> " + (e->to ? e->to : "") + " [" +
                                                           e->kind + "]: " + e->text);
    }
};

std::vector<std::string> Codes(MFDController* mfd) {
    std::vector<std::string> codes;
    for (Corvex::Commands::IControllerCommand* entry : DisplayVariant::OfferedCommands(mfd)) {
        codes.push_back(entry->code);
    }
    return codes;
}

std::vector<std::string> History(MFDController* mfd) {
    std::vector<std::string> lines;
    for (int n = 1; n <= mfd->GetMessages()->GetLineCount(); ++n) {
        const std::string line = mfd->GetMessageLine(n);
        if (line != " ") {
            lines.push_back(line);
        }
    }
    return lines;
}

class Dialogue : public ::testing::Test {
protected:
    Dialogue() : w("dialogue") {
        w.BundledConfig();
        w.Start();
        tower = dynamic_cast<CTrafficControllerBase*>(w.main->FindBaseController(w.Base("Alpha")));
        mfd = w.OpenMFD("GL-01");
    }

    // What the main page does with the entry on a command button; `to` sends the copy to
    // another controller instead of the one that offered it.
    void Select(const std::string& code, OBJHANDLE base = nullptr,
                Corvex::Interfaces::IController* to = nullptr) {
        for (Corvex::Commands::IControllerCommand* entry : DisplayVariant::OfferedCommands(mfd)) {
            if (code == entry->code) {
                auto* copy = static_cast<Corvex::Commands::IControllerCommand*>(entry->Clone());
                copy->recipient = to != nullptr ? to : copy->sender;
                copy->sender = mfd;
                copy->base = base;
                mfd->Transmit(copy);
                return;
            }
        }
        ADD_FAILURE() << code << " is not offered";
    }
    bool Heard(const std::string& fragment) {
        for (const std::string& line : transcript.lines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void RunUntilHeard(const std::string& fragment) {
        ASSERT_TRUE(w.RunUntil([&] { return Heard(fragment); }, 10.0)) << fragment;
        w.RunFor(1.0);  // the poll of the radio takes the text within 0.5 s
    }

    SingleWorld w;
    Transcript transcript;
    CTrafficControllerBase* tower = nullptr;
    MFDController* mfd = nullptr;
};

TEST_F(Dialogue, ContactDepartureClearanceAndSignOff) {
    // Booting tunes COM1 to the nearest tower; locating finds it in range.
    ASSERT_TRUE(w.RunUntil(
        [&] {
            char state[32] = {};
            mfd->GetStateName(state, sizeof state);
            return std::string(state) == "Communicating";
        },
        10.0));
    EXPECT_EQ(mfd->GetContact(), tower);
    EXPECT_THAT(Codes(mfd), ElementsAre("CNC"));

    Select("CNC");
    RunUntilHeard("GL-01 This is Alpha_TWR. Roger.");
    ASSERT_NE(tower->FindRecord(mfd), nullptr);
    EXPECT_THAT(Codes(mfd), ElementsAre("DClB", "SO"));

    Select("DClB", w.Base("Bravo"));
    RunUntilHeard("Departure Clearance to Bravo granted.");

    Select("SO");
    RunUntilHeard("Alpha_TWR Roger. Signed Off GL-01.");
    EXPECT_EQ(tower->FindRecord(mfd), nullptr);
    EXPECT_THAT(Codes(mfd), ElementsAre("CNC"));

    EXPECT_THAT(transcript.lines,
                ElementsAre("GL-01 -> Alpha_TWR [request]: Alpha_TWR. This is GL-01.",
                            "Alpha_TWR -> GL-01 [message]: GL-01 This is Alpha_TWR. Roger.",
                            "GL-01 -> Alpha_TWR [request]: Request Departure clearance to Bravo.",
                            "Alpha_TWR -> GL-01 [message]: Departure Clearance to Bravo granted.",
                            "GL-01 -> Alpha_TWR [request]: GL-01, Signing Off.",
                            "Alpha_TWR -> GL-01 [message]: Alpha_TWR Roger. Signed Off GL-01."));
    // The pilot hears both sides: the own request echoed, then the tower's answer. Each exchange
    // leaves three things in COM1's received queue (two texts and the reply itself), which the
    // radio poll takes one every 0.5 s.
    w.RunFor(3.0);
    // What the pilot reads are the text copies, expanded as every radio text is: commas go and
    // every word is followed by a space.
    EXPECT_THAT(History(mfd),
                ElementsAre("Alpha_TWR. This is GL-01. ", "GL-01 This is Alpha_TWR. Roger. ",
                            "Request Departure clearance to Bravo. ",
                            "Departure Clearance to Bravo granted. ", "GL-01 Signing Off. ",
                            "Alpha_TWR Roger. Signed Off GL-01. "));
}

TEST_F(Dialogue, ADepartureRequestWithoutValidBaseIsNotAnswered) {
    ASSERT_TRUE(w.RunUntil([&] { return !DisplayVariant::OfferedCommands(mfd).empty(); }, 10.0));
    Select("CNC");
    RunUntilHeard("Roger.");
    Select("DClB", w.Body("Earth"));
    RunUntilHeard("Not a valid base. Clearance denied.");
    w.RunFor(5.0);
    EXPECT_FALSE(Heard("granted"));
    EXPECT_EQ(transcript.lines.size(), 3u);
}

TEST_F(Dialogue, TheReplyReachesThePilotAlthoughCom1WasRetunedMeanwhile) {
    ASSERT_TRUE(w.RunUntil([&] { return !DisplayVariant::OfferedCommands(mfd).empty(); }, 10.0));
    Select("CNC");
    mfd->SetRadioChannel(1, 0);  // away from the tower, before the request is even distributed
    RunUntilHeard("GL-01 This is Alpha_TWR. Roger.");
    EXPECT_THAT(History(mfd),
                ElementsAre("Alpha_TWR. This is GL-01. ", "GL-01 This is Alpha_TWR. Roger. "));
    EXPECT_NE(tower->FindRecord(mfd), nullptr);
}

// A copy of the tower's request that reaches another controller (a hand-made copy, or one of
// another module speaking the protocol) is that controller's to answer, and the variant's planet
// and ground controllers answer nothing: the tower must neither answer it nor open or drop a
// record for it.
TEST_F(Dialogue, ARequestSentToAnotherControllerIsNotAnsweredByTheOneThatOfferedIt) {
    ASSERT_TRUE(w.RunUntil([&] { return !DisplayVariant::OfferedCommands(mfd).empty(); }, 10.0));
    Corvex::Interfaces::IController* planet = w.main->FindPlanetController(w.Body("Earth"));
    Corvex::Interfaces::IController* ground = w.main->FindGroundController(w.Base("Alpha"));
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(ground, nullptr);
    const auto repliesToPilot = [&] {
        int replies = 0;
        for (const std::string& line : transcript.lines) {
            replies += line.find(" -> GL-01 ") != std::string::npos ? 1 : 0;
        }
        return replies;
    };

    for (Corvex::Interfaces::IController* other : {planet, ground}) {
        Select("CNC", nullptr, other);
    }
    w.RunFor(5.0);
    EXPECT_EQ(tower->FindRecord(mfd), nullptr);
    EXPECT_EQ(repliesToPilot(), 0);

    Select("CNC");
    RunUntilHeard("GL-01 This is Alpha_TWR. Roger.");
    for (Corvex::Interfaces::IController* other : {planet, ground}) {
        Select("DClB", w.Base("Alpha"), other);
        Select("SO", nullptr, other);
    }
    w.RunFor(10.0);
    EXPECT_NE(tower->FindRecord(mfd), nullptr);
    EXPECT_EQ(repliesToPilot(), 1);
    EXPECT_FALSE(Heard("granted"));
    EXPECT_FALSE(Heard("Signed Off"));
    // All six copies went on the air, and reached the controllers they were sent to.
    EXPECT_EQ(transcript.lines.size(), 8u);
}

TEST(SingleLifecycle, ClosingTheViewportForgetsTheControllersAndTheNextStartMakesNewOnes) {
    SingleWorld w("lifecycle");
    w.BundledConfig();
    MainController& main = w.Start();
    MFDController* mfd = w.OpenMFD("GL-01");
    CTrafficController* tower = main.FindBaseController(w.Base("Alpha"));
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(main.IsStopped());

    main.Stop();
    EXPECT_TRUE(main.IsStopped());
    EXPECT_EQ(main.FindBaseController(w.Base("Alpha")), nullptr);
    EXPECT_EQ(main.FindMFDController(w.world->FindVessel("GL-01")->Interface()), nullptr);
    const std::size_t children = main.GetChildren().size();
    EXPECT_EQ(children, 12u);  // the mediator, ten traffic controllers and the MFD controller

    // Resuming from a pause runs the old objects again, without a new configuration.
    main.SetPaused(true);
    main.SetPaused(false);
    EXPECT_FALSE(main.IsStopped());
    w.Step();
    EXPECT_EQ(main.GetChildren().size(), children);

    main.Start();
    CTrafficController* fresh = main.FindBaseController(w.Base("Alpha"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, tower);
    EXPECT_EQ(main.GetChildren().size(), children + 10u);
    (void)mfd;
}

TEST(SingleLifecycle, UpdateStartsAControllerThatWasResumedBeforeItsViewportOpened) {
    SingleWorld w("resume-first");
    w.BundledConfig();
    MainController main;
    main.Update(1.0);
    EXPECT_FALSE(main.IsStarted());  // stopped since construction
    main.SetPaused(false);
    main.Update(1.0);
    EXPECT_TRUE(main.IsStarted());
    EXPECT_EQ(main.GetSimTime(), 1.0);
    EXPECT_EQ(main.GetTrafficControllers().size(), 10u);
}

}  // namespace
