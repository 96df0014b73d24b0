// Sign-on and sign-off over the radio, the airspace warning, the command lists a vessel is sent,
// and the tie between a procedure and its vessel's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::CmdInitialiseContact;
using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::CVesselOperation;
using Corvex::TrafficController::CTrafficController;

class ContactTest : public ctest::ControllerTest {
protected:
    ContactTest() {
        planet = Make<CTrafficControllerPlanet>(earth, 121.5f);       // channel 270
        tower = Make<CTrafficControllerBase>(alpha, 118.0f, planet);  // 200
        vessel = main.AddVessel(flyer->Interface(), 200);
    }

    // Sends a request to the tower and runs until the vessel has `lists` lists.
    void SendAndWait(IControllerCommand* request, std::size_t lists) {
        vessel->Send(request, tower);
        ASSERT_TRUE(w.RunUntil([&] { return vessel->lists.size() >= lists; }, 15.0))
            << Transcript();
    }

    std::string Transcript() const {
        std::string out;
        for (const std::string& line : vessel->log) {
            out += line + "\n";
        }
        return out;
    }

    CTrafficController* planet;
    CTrafficController* tower;
    ctest::FakeVesselController* vessel;
};

TEST_F(ContactTest, SignOnSignOffAndSignOnAgain) {
    SendAndWait(new CmdInitialiseContact(), 1);
    // The reply comes before the list of the state the first evaluation chose (in flight).
    ASSERT_GE(vessel->log.size(), 2u);
    EXPECT_EQ(vessel->log.back(), "L ACLR SO") << Transcript();
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - Roger GL-01 ")) << Transcript();
    EXPECT_LT(std::find(vessel->log.begin(), vessel->log.end(), "T Alpha_TWR - Roger GL-01 ") -
                  vessel->log.begin(),
              static_cast<long>(vessel->log.size()) - 1);

    SendAndWait(new CmdBreakContact(), 2);
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - GL-01 Roger. Signing Off. ")) << Transcript();
    // The hand-over to the planet controller: its channel, and a sign-on addressed to it.
    EXPECT_EQ(vessel->lists.back(), "SCOM CNTC");
    auto* com = dynamic_cast<Corvex::Commands::CmdFrequencyChangeCOM*>(vessel->offered[0]);
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(com->channel, 270);
    EXPECT_EQ(vessel->offered[1]->sender, planet);

    SendAndWait(new CmdInitialiseContact(), 3);
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - Welcome back GL-01 ")) << Transcript();
    EXPECT_EQ(vessel->lists.back(), "ACLR SO");
    // Still one record for the vessel.
    int records = 0;
    for (auto* task : tower->GetTasks()) {
        records += dynamic_cast<CVesselOperation*>(task) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(records, 1);
}

TEST_F(ContactTest, AVesselOnAPadIsOfferedTheLandedList) {
    ctest::FakeVesselController* landed = main.AddVessel(lander->Interface(), 200);
    landed->Send(new CmdInitialiseContact(), tower);
    ASSERT_TRUE(w.RunUntil([&] { return !landed->lists.empty(); }, 15.0));
    EXPECT_EQ(landed->lists.back(), "DCLR SO");
    EXPECT_TRUE(landed->Heard("Alpha_TWR - Roger GL-02 "));
}

TEST_F(ContactTest, RefusalsAreAnsweredByText) {
    // Sign-off from a vessel that never signed on.
    vessel->Send(new CmdBreakContact(), tower);
    ASSERT_TRUE(w.RunUntil([&] { return vessel->Heard("not under my control"); }, 15.0));
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - GL-01 not under my control. "));
    EXPECT_TRUE(vessel->lists.empty());

    // A sign-on whose sender is no vessel's controller: the refusal has no recipient and goes
    // to the sender, so the vessel only overhears it on the tower's channel.
    auto* request = new CmdInitialiseContact();
    request->sender = planet;
    tower->ReceiveCommand(request);
    ASSERT_TRUE(w.RunUntil([&] { return vessel->Heard("I cannot handle your request"); }, 15.0));
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - I cannot handle your request. "));

    // No sender at all: the refusal cannot be addressed, nobody hears anything, nothing leaks.
    const std::size_t heard = vessel->texts.size();
    tower->ReceiveCommand(new CmdInitialiseContact());
    w.RunFor(12.0);
    EXPECT_EQ(vessel->texts.size(), heard);
}

struct AirspaceRow {
    const char* kind;
    double inside;  // altitudes straight above the base on the equator
    double outside;
};

TEST_F(ContactTest, LeavingTheAirspaceIsAnnouncedOncePerExit) {
    const AirspaceRow rows[] = {{"tower", 134000.0, 135001.0}, {"ground", 8000.0, 9001.0}};
    for (const AirspaceRow& row : rows) {
        const bool isTower = std::string(row.kind) == "tower";
        CTrafficController* controller =
            isTower ? static_cast<CTrafficController*>(Make<CTrafficControllerBase>(zero, 119.5f))
                    : Make<CTrafficControllerGround>(zero, 121.7f);
        zsim::Vessel* v = w.AddVessel(std::string("V-") + row.kind).At(earth, 0.0, 0.0, row.inside);
        ctest::FakeVesselController* pilot =
            main.AddVessel(v->Interface(), controller->GetChannel());
        pilot->Send(new CmdInitialiseContact(), controller);
        ASSERT_TRUE(w.RunUntil([&] { return !pilot->lists.empty(); }, 15.0)) << row.kind;
        const std::string warning = std::string("Zero_") + (isTower ? "TWR" : "GND") + " - V-" +
                                    row.kind + " You are leaving my airspace. Sign-off approved. ";
        EXPECT_EQ(pilot->CountHeard(warning), 0);
        w.Place(v, 0.0, 0.0, row.outside);
        w.RunFor(3.0);
        EXPECT_EQ(pilot->CountHeard(warning), 1) << row.kind;
        w.RunFor(3.0);
        EXPECT_EQ(pilot->CountHeard(warning), 1) << row.kind << ": once while outside";
        w.Place(v, 0.0, 0.0, row.inside);
        w.RunFor(1.0);
        w.Place(v, 0.0, 0.0, row.outside);
        w.RunFor(3.0);
        EXPECT_EQ(pilot->CountHeard(warning), 2) << row.kind << ": again after coming back";
    }
}

// The vessel's page keeps the commands of the list it took until the next list arrives, however
// often the record refills its list meanwhile.
TEST_F(ContactTest, CommandsOfferedStayValidUntilTheNextListArrives) {
    SendAndWait(new CmdInitialiseContact(), 1);
    std::vector<IControllerCommand*> page = vessel->offered;
    flyer->SetFlightStatus(kFlightStatusLanded);
    w.Step();  // landed: a new generation goes out
    flyer->SetFlightStatus(kFlightStatusInFlight);
    w.Step();  // in flight again before the first one arrived
    for (IControllerCommand* command : page) {
        EXPECT_NE(command->code, nullptr);  // still the commands the page shows
    }
    ASSERT_TRUE(w.RunUntil([&] { return vessel->lists.size() >= 3; }, 2.0)) << Transcript();
    // Both transmissions carried the record's one list object, filled as it was on delivery.
    EXPECT_EQ(vessel->lists[1], "ACLR SO");
    EXPECT_EQ(vessel->lists[2], "ACLR SO");
    w.RunFor(1.0);
    EXPECT_EQ(vessel->LastCodes(), "ACLR SO");
}

// A procedure that offers one command of its own.
class TestProcedure : public Corvex::Tasks::CMainTrafficControlTask {
public:
    using CMainTrafficControlTask::CMainTrafficControlTask;
    void Execute() override {}
    Corvex::Tasks::ITask* Clone() override {
        return new TestProcedure(GetTrafficController(), request);
    }
    void AppendCommands(State*, std::vector<IControllerCommand*>* commands) override {
        commands->push_back(new Corvex::Commands::CmdFrequencyChangeNAV(5));
    }
};

class CountedRequest : public CmdBreakContact {
public:
    explicit CountedRequest(int* destroyed) : destroyed(destroyed) {}
    ~CountedRequest() override { ++*destroyed; }
    int* destroyed;
};

TEST_F(ContactTest, AProcedureIsItsRecordsMainTaskUntilALaterOneReplacesIt) {
    SendAndWait(new CmdInitialiseContact(), 1);
    CVesselOperation* record = tower->FindVesselOperation(flyer->Interface());
    ASSERT_NE(record, nullptr);
    int destroyed = 0;
    auto* request = new CountedRequest(&destroyed);
    request->sender = vessel;
    auto* first = new TestProcedure(tower, request);
    EXPECT_EQ(record->GetMainTask(), first);
    EXPECT_EQ(first->GetVesselOperation(), record);
    record->RebuildCommandList();
    std::string codes;
    for (auto* command : record->GetCommandList()->commands) {
        codes += (codes.empty() ? "" : " ") + std::string(command->code);
    }
    EXPECT_EQ(codes, "ACLR SO SNAV");

    auto* second = new TestProcedure(tower, request);
    EXPECT_EQ(record->GetMainTask(), second);
    EXPECT_EQ(tower->GetRequests().GetCount(request), 2);
    delete first;  // leaves the later registration alone
    EXPECT_EQ(record->GetMainTask(), second);
    EXPECT_EQ(destroyed, 0);
    delete second;
    EXPECT_EQ(record->GetMainTask(), nullptr);
    EXPECT_EQ(destroyed, 1);  // the chain's last task took the request along

    // A vessel without a record: no registration.
    ctest::FakeVesselController* stranger = main.AddVessel(lander->Interface(), 200);
    auto* orphan = new CmdBreakContact();
    orphan->sender = stranger;
    TestProcedure unregistered(tower, orphan);
    EXPECT_EQ(unregistered.GetVesselOperation(), nullptr);
}

}  // namespace
