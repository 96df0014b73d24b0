// The MFD controller's operations states, radio stack and offered commands, driven in process
// against fake traffic controllers placed as the bundled configuration places them.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "library/commands/CmdAutopilot.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "library/commands/IMessageCommand.h"
#include "library/tasks/IControllerTask.h"
#include "mfd_module/mfd/BaseListEntry.h"
#include "mfd_module/mfd/CMFDControllerOpStateBoot.h"
#include "mfd_module/mfd/CMFDControllerOpStateComms.h"
#include "mfd_module/mfd/CMFDControllerOpStateLocating.h"
#include "mfd_module/mfd/CMFDControllerOpStateNoComms.h"
#include "mfd_module/mfd/CMFDControllerOpStateOff.h"
#include "mfd_module/mfd/CMFDControllerOpStateTooFar.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "mfd_module/mfd/ShipListEntry.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBase.h"
#include "tests/mfd/MfdFixture.h"

namespace mfdtest {
namespace {

using Corvex::Commands::CmdAutopilot;
using Corvex::Commands::CmdInitialiseContact;
using Corvex::Commands::CmdList;
using Corvex::Commands::IControllerCommand;

constexpr double kEps = 1e-6;

class MfdControllerTest : public MfdFixture {
protected:
    // GL-01, powered on as the display does it, run into Communicating with Alpha's tower.
    MFDController* Communicating() {
        MFDController* controller = ControllerFor("GL-01");
        controller->PowerOn();
        EXPECT_TRUE(RunUntilState(controller, "Communicating", 10.0));
        return controller;
    }
    // Hands a command to the controller as its command queue would.
    void Deliver(MFDController* controller, IControllerCommand* command) {
        command->SetHandler(controller);
        command->Execute();
    }
};

TEST_F(MfdControllerTest, BootsTunesLocatesAndOffersContact) {
    MFDController* controller = ControllerFor("GL-01");
    EXPECT_EQ(controller->GetOpState(), CMFDControllerOpStateOff::GetInstance());
    EXPECT_EQ(StateName(controller), "Off");
    RunFor(1.0);  // nothing happens before a display powers it on
    EXPECT_EQ(StateName(controller), "Off");

    controller->PowerOn();
    const double booted = world.Time();
    EXPECT_EQ(StateName(controller), "Booting");

    RunFor(1.9);
    EXPECT_EQ(controller->GetRadioChannel(1), 0);
    EXPECT_EQ(controller->GetContact(), nullptr);
    RunFor(0.2);  // just over 2 s: COM1 to the nearest tower, COM2 to the planet
    EXPECT_EQ(controller->GetRadioChannel(1), kAlphaTower);
    EXPECT_EQ(controller->GetRadioChannel(2), kEarthPlanet);
    EXPECT_EQ(controller->GetContact(), alphaTower);
    EXPECT_EQ(StateName(controller), "Booting");  // the tuning's own COM1 change is absorbed

    ASSERT_TRUE(RunUntilState(controller, "Locating", 5.0));
    const double located = world.Time();
    EXPECT_GT(located - booted, 5.0);
    EXPECT_LE(located - booted, 5.0 + world.Sim().StepLength() + kEps);

    ASSERT_TRUE(RunUntilState(controller, "Communicating", 5.0));
    const double communicating = world.Time();
    EXPECT_GT(communicating - located, 3.0);
    EXPECT_LE(communicating - located, 3.0 + world.Sim().StepLength() + kEps);
    EXPECT_EQ(controller->GetContact(), alphaTower);

    // The one offered command is the call to the contact.
    Step();
    ASSERT_EQ(controller->GetCommandList().size(), 1u);
    auto* prompt = dynamic_cast<CmdInitialiseContact*>(controller->GetCommandList()[0]);
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->label, "Contact Controller");
    EXPECT_STREQ(prompt->code, "CNTC");
    EXPECT_EQ(prompt->sender, alphaTower);
    RunFor(1.0);
    EXPECT_EQ(controller->GetCommandList().size(), 1u);  // offered once, not every step

    char text[kContactTextSize] = {};
    controller->GetContactText(text);
    EXPECT_STREQ(text, "           Alpha_TWR");

    // Every change was reported, at the time the state was entered.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].name, "Booting");
    EXPECT_EQ(states[1].name, "Locating");
    EXPECT_EQ(states[2].name, "Communicating");
    EXPECT_DOUBLE_EQ(states[0].simt, booted);
    EXPECT_DOUBLE_EQ(states[1].simt, located);
    EXPECT_DOUBLE_EQ(states[2].simt, communicating);
}

// The table of COM1 changes: from a state, COM1 tuned to a channel; what the controller shows
// at once, and 3 s later.
struct Com1ChangeCase {
    const char* name;
    const char* from;  // state reached first
    int fromChannel;   // COM1 channel that leads there
    int newChannel;
    const char* atOnce;
    const char* after;  // just over 3 s later
};

class Com1ChangeTest : public MfdFixture, public ::testing::WithParamInterface<Com1ChangeCase> {};

TEST_P(Com1ChangeTest, RelocatesOnTheNewChannel) {
    const Com1ChangeCase& row = GetParam();
    MFDController* controller = ControllerFor("GL-01");
    controller->PowerOn();
    ASSERT_TRUE(RunUntilState(controller, "Locating", 6.0));
    controller->SetRadioChannel(1, row.fromChannel);
    Step();  // the change restarts Locating on the channel
    ASSERT_TRUE(RunUntilState(controller, row.from, 4.0)) << StateName(controller);
    RunFor(0.5);

    controller->SetRadioChannel(1, row.newChannel);
    Step();
    EXPECT_EQ(StateName(controller), row.atOnce);
    EXPECT_EQ(controller->GetContact(), nullptr);
    EXPECT_TRUE(controller->GetCommandList().empty());
    RunFor(2.9);
    EXPECT_EQ(StateName(controller), row.atOnce);
    RunFor(0.2);
    EXPECT_EQ(StateName(controller), row.after);
    RunFor(10.0);  // and it stays so until COM1 changes again
    EXPECT_EQ(StateName(controller), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Com1ChangeTest,
    ::testing::Values(Com1ChangeCase{"CommsToSilence", "Communicating", kAlphaTower, kSilent,
                                     "Locating", "No Communications"},
                      Com1ChangeCase{"CommsToTowerOutOfRange", "Communicating", kAlphaTower,
                                     kBravoTower, "Locating", "Locating"},
                      Com1ChangeCase{"CommsToGround", "Communicating", kAlphaTower, kAlphaGround,
                                     "Locating", "Communicating"},
                      Com1ChangeCase{"NoCommsToTower", "No Communications", kSilent, kAlphaTower,
                                     "Locating", "Communicating"},
                      Com1ChangeCase{"TooFarToPlanet", "Locating", kBravoTower, kEarthPlanet,
                                     "Locating", "Communicating"}),
    [](const ::testing::TestParamInfo<Com1ChangeCase>& info) { return info.param.name; });

TEST_F(MfdControllerTest, TooFarAndNoCommsAreTheirOwnStates) {
    MFDController* controller = ControllerFor("GL-01");
    controller->PowerOn();
    ASSERT_TRUE(RunUntilState(controller, "Locating", 6.0));
    controller->SetRadioChannel(1, kBravoTower);
    RunFor(3.1);
    EXPECT_EQ(controller->GetOpState(), CMFDControllerOpStateTooFar::GetInstance());
    EXPECT_EQ(controller->GetContact(), nullptr);
    controller->SetRadioChannel(1, kSilent);
    RunFor(3.1);
    EXPECT_EQ(controller->GetOpState(), CMFDControllerOpStateNoComms::GetInstance());
}

TEST_F(MfdControllerTest, ChangingCom1WhileLocatingRestartsTheWait) {
    MFDController* controller = ControllerFor("GL-01");
    controller->PowerOn();
    ASSERT_TRUE(RunUntilState(controller, "Locating", 6.0));
    RunFor(2.0);
    controller->SetRadioChannel(1, kAlphaGround);
    RunFor(2.0);  // 4 s in Locating, but only 2 s on this channel
    EXPECT_EQ(StateName(controller), "Locating");
    RunFor(1.2);
    EXPECT_EQ(StateName(controller), "Communicating");
    EXPECT_EQ(controller->GetContact(), alphaGround);
}

TEST_F(MfdControllerTest, BootAndOffIgnoreCom1Changes) {
    MFDController* controller = ControllerFor("GL-01");
    controller->SetRadioChannel(1, kSilent);
    Step();
    EXPECT_EQ(StateName(controller), "Off");
    controller->PowerOn();
    RunFor(3.0);
    controller->SetRadioChannel(1, kSilent);
    Step();
    EXPECT_EQ(StateName(controller), "Booting");
    // Locating starts from the pilot's channel, which nobody uses.
    ASSERT_TRUE(RunUntilState(controller, "No Communications", 6.0));
}

TEST_F(MfdControllerTest, FlyingOutOfRangeDropsTheContactButKeepsItsCommands) {
    MFDController* controller = Communicating();
    Step();
    ASSERT_EQ(controller->GetCommandList().size(), 1u);
    alphaTower->inRange = false;
    Step();
    EXPECT_EQ(controller->GetOpState(), CMFDControllerOpStateTooFar::GetInstance());
    EXPECT_EQ(StateName(controller), "Locating");
    EXPECT_EQ(controller->GetContact(), nullptr);
    EXPECT_EQ(controller->GetCommandList().size(), 1u);
    char text[kContactTextSize] = {};
    controller->GetContactText(text);
    EXPECT_STREQ(text, "");
    alphaTower->inRange = true;  // coming back does not bring the contact back
    RunFor(5.0);
    EXPECT_EQ(StateName(controller), "Locating");
    controller->SetRadioChannel(1, kSilent);
    Step();
    EXPECT_TRUE(controller->GetCommandList().empty());
}

TEST_F(MfdControllerTest, AReceivedListReplacesTheOfferedCommandsCompletely) {
    MFDController* controller = Communicating();
    Step();
    ASSERT_EQ(controller->GetCommandList().size(), 1u);

    // The list and its entries belong to the sender (a vessel record); the controller only
    // copies the entries, and releases its own prompt.
    CmdList list;
    CmdInitialiseContact first;
    CmdInitialiseContact second;
    list.commands = {&first, &second};
    Deliver(controller, &list);
    ASSERT_EQ(controller->GetCommandList().size(), 2u);
    EXPECT_EQ(controller->GetCommandList()[0], &first);
    EXPECT_EQ(controller->GetCommandList()[1], &second);
    Step();
    EXPECT_EQ(controller->GetCommandList().size(), 2u);  // something is offered: no new prompt

    CmdList empty;
    Deliver(controller, &empty);
    EXPECT_TRUE(controller->GetCommandList().empty());
    Step();  // in Comms with nothing offered: the prompt comes back
    ASSERT_EQ(controller->GetCommandList().size(), 1u);
    EXPECT_NE(dynamic_cast<CmdInitialiseContact*>(controller->GetCommandList()[0]), nullptr);
}

// A list reaches the controller at its radio's poll, up to half a second after it was heard. One
// that a controller sent before the pilot retuned COM1 away from it (the tower's last list, taken
// in after its own COM change to ground) is not applied: the change emptied the offered commands,
// and the next controller's contact prompt comes up. A list from the controller on COM1's channel
// is applied as before, also while out of its range.
TEST_F(MfdControllerTest, AListFromAControllerCom1HasLeftIsNotApplied) {
    MFDController* controller = Communicating();
    CmdList towerList;
    CmdInitialiseContact towerCommand;
    towerList.commands = {&towerCommand};
    towerList.sender = alphaTower;
    Deliver(controller, &towerList);
    ASSERT_EQ(controller->GetCommandList(), std::vector<IControllerCommand*>{&towerCommand});

    controller->SetRadioChannel(1, kAlphaGround);  // the pilot takes the offered COM change
    Step();
    ASSERT_TRUE(controller->GetCommandList().empty());
    Deliver(controller, &towerList);  // the tower's list, heard before the change
    EXPECT_TRUE(controller->GetCommandList().empty());
    ASSERT_TRUE(RunUntilState(controller, "Communicating", 4.0));
    Step();
    ASSERT_EQ(controller->GetContact(), alphaGround);
    ASSERT_EQ(controller->GetCommandList().size(), 1u);
    EXPECT_NE(dynamic_cast<CmdInitialiseContact*>(controller->GetCommandList()[0]), nullptr);

    CmdList groundList;
    CmdInitialiseContact groundCommand;
    groundList.commands = {&groundCommand};
    groundList.sender = alphaGround;
    alphaGround->inRange = false;  // out of range, but still on its channel
    Step();
    Deliver(controller, &groundList);
    EXPECT_EQ(controller->GetCommandList(), std::vector<IControllerCommand*>{&groundCommand});
}

TEST_F(MfdControllerTest, AutopilotCommandsAreOfferedOnlyWhileDisengaged) {
    MFDController* controller = Communicating();
    CmdList list;
    Deliver(controller, &list);

    auto* offered = new CmdAutopilot();
    Deliver(controller, offered);
    ASSERT_EQ(controller->GetCommandList().size(), 1u);
    EXPECT_EQ(controller->GetCommandList()[0], offered);

    EXPECT_FALSE(controller->SetAutopilotEngaged(true));
    EXPECT_TRUE(controller->IsAutopilotEngaged());
    Deliver(controller, new CmdAutopilot());  // not offered, and not leaked
    EXPECT_EQ(controller->GetCommandList().size(), 1u);
    Deliver(controller, new CmdInitialiseContact());  // neither kind: ignored
    EXPECT_EQ(controller->GetCommandList().size(), 1u);
    EXPECT_TRUE(controller->SetAutopilotEngaged(false));
}

TEST_F(MfdControllerTest, ReceivedMessagesEnterTheBuffer) {
    MFDController* controller = ControllerFor("GL-01");
    auto* message = new Corvex::Commands::IMessageCommand("Alpha_TWR - Roger GL-01.");
    Deliver(controller, message);  // used up by the controller
    EXPECT_STREQ(controller->GetMessageLine(1), "Alpha_TWR - Roger GL-01. ");
}

struct ChannelCase {
    int radio;
    int channel;
    bool accepted;
    int result;  // channel of that radio afterwards (0 for radios that do not exist)
};

class SetRadioChannelTest : public MfdFixture, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(SetRadioChannelTest, TunesWithinTheStack) {
    const ChannelCase& row = GetParam();
    MFDController* controller = ControllerFor("GL-01");
    EXPECT_EQ(controller->SetRadioChannel(row.radio, row.channel), row.accepted);
    EXPECT_EQ(controller->GetRadioChannel(row.radio), row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetRadioChannelTest,
    ::testing::Values(ChannelCase{1, 200, true, 200}, ChannelCase{2, 640, true, 640},
                      ChannelCase{1, 700, true, 640}, ChannelCase{1, 650, true, 0},
                      ChannelCase{1, 641, true, 0}, ChannelCase{1, 661, true, 640},
                      ChannelCase{2, -1, true, 640}, ChannelCase{0, 200, false, 0},
                      ChannelCase{3, 200, false, 0}, ChannelCase{-1, 200, false, 0}));

TEST_F(MfdControllerTest, RadioStackReadsBack) {
    MFDController* controller = ControllerFor("GL-01");
    EXPECT_EQ(controller->GetRadioCount(), 2);
    EXPECT_TRUE(controller->SetComChannel(kAlphaTower));
    EXPECT_DOUBLE_EQ(controller->GetRadioFrequency(1), 118.0);
    EXPECT_DOUBLE_EQ(controller->GetRadioFrequency(2), 108.0);
    EXPECT_DOUBLE_EQ(controller->GetRadioFrequency(3), 0.0);
    EXPECT_DOUBLE_EQ(controller->GetRadioFrequency(0), 0.0);
    EXPECT_STREQ(controller->GetName(), "GL-01");
}

TEST_F(MfdControllerTest, AVesselThatCannotTakeFocusGetsAnInertController) {
    MFDController* controller = ControllerFor("Cargo-7");
    EXPECT_EQ(controller->GetOpState(), nullptr);
    EXPECT_EQ(controller->GetRadioCount(), 0);
    EXPECT_EQ(controller->GetRadioChannel(1), 0);
    EXPECT_FALSE(controller->SetRadioChannel(1, 200));
    EXPECT_EQ(controller->GetMessages(), nullptr);
    EXPECT_TRUE(controller->GetTasks().empty());
    controller->PowerOn();
    controller->AddMessage("nobody reads this");
    EXPECT_STREQ(controller->GetMessageLine(1), "");
    RunFor(6.0);
    EXPECT_EQ(controller->GetOpState(), nullptr);
    EXPECT_TRUE(states.empty());
}

TEST_F(MfdControllerTest, ListsBasesOfTheSurfaceAndOtherVessels) {
    MFDController* controller = ControllerFor("GL-01");
    EXPECT_TRUE(controller->GetBaseList().empty());
    RunFor(5.1);  // both list tasks have fired
    const std::vector<BaseListEntry*> bases = controller->GetBaseList();
    ASSERT_EQ(bases.size(), 4u);  // Earth's bases in index order
    EXPECT_EQ(bases[0]->base, static_cast<OBJHANDLE>(world.FindBase("Alpha")));
    EXPECT_NEAR(bases[0]->distance, 40000.0, 200.0);
    const std::vector<ShipListEntry*> ships = controller->GetShipList();
    ASSERT_EQ(ships.size(), 3u);  // everybody but GL-01
    EXPECT_EQ(ships[0]->vessel, static_cast<OBJHANDLE>(world.FindVessel("GL-02")));
    EXPECT_GT(ships[0]->distance, 30000.0);
    EXPECT_DOUBLE_EQ(controller->GetDistanceToBase(nullptr), -1.0);
    EXPECT_DOUBLE_EQ(controller->GetDistanceToVessel(nullptr), -1.0);
}

// The lists' distances are worked out when they are read, from what the last rebuild kept: read
// after the vessel moved, they are still the rebuild's figures to the last bit, and the next
// rebuild gives the new ones.
TEST_F(MfdControllerTest, ListDistancesReadAfterAMoveAreThoseOfTheLastRebuild) {
    MFDController* controller = ControllerFor("GL-01");
    zsim::Vessel* own = world.FindVessel("GL-01");
    const OBJHANDLE alpha = world.FindBase("Alpha");
    const OBJHANDLE other = world.FindVessel("GL-02");
    const auto listed = [&] {
        double base = -2.0;
        double ship = -2.0;
        for (const BaseListEntry* entry : controller->GetBaseList()) {
            base = entry->base == alpha ? entry->distance : base;
        }
        for (const ShipListEntry* entry : controller->GetShipList()) {
            ship = entry->vessel == other ? entry->distance : ship;
        }
        return std::pair{base, ship};
    };
    const auto exact = [&] {
        return std::pair{controller->GetDistanceToBase(alpha),
                         controller->GetDistanceToVessel(other)};
    };
    for (const auto& [lat, lng] : {std::pair{28.0, -81.0}, std::pair{-12.5, 140.25}}) {
        controller->UpdateBaseList();
        controller->UpdateShipList();
        const std::pair<double, double> rebuilt = exact();
        own->SetPosition(*world.FindBody("Earth"), lat, lng, 1000.0);
        ASSERT_NE(exact(), rebuilt);
        EXPECT_EQ(listed(), rebuilt);
        EXPECT_EQ(listed(), rebuilt);  // read again: nothing worked out twice differently
    }
    controller->UpdateBaseList();
    controller->UpdateShipList();
    EXPECT_EQ(listed(), exact());
}

// A vessel the host is about to delete leaves the list at once, also when the list was rebuilt
// with it and not read since.
TEST_F(MfdControllerTest, AVesselForgottenBeforeTheListIsReadIsNotOnIt) {
    MFDController* controller = ControllerFor("GL-01");
    const OBJHANDLE gone = world.FindVessel("GL-02");
    const OBJHANDLE kept = world.FindVessel("SH-03");
    controller->UpdateShipList();
    controller->ForgetVessel(gone);
    const std::vector<ShipListEntry*> ships = controller->GetShipList();
    ASSERT_EQ(ships.size(), 2u);
    for (const ShipListEntry* entry : ships) {
        EXPECT_NE(entry->vessel, gone);
    }
    const auto at = std::find_if(ships.begin(), ships.end(), [kept](const ShipListEntry* entry) {
        return entry->vessel == kept;
    });
    ASSERT_NE(at, ships.end());
    EXPECT_EQ((*at)->distance, controller->GetDistanceToVessel(kept));
}

// A task that counts its runs and is done after the first.
class CountingTask : public Corvex::Tasks::IControllerTask {
public:
    CountingTask(Corvex::Interfaces::IController* controller, int* runs)
        : IControllerTask(controller), runs(runs) {}
    void Execute() override {
        ++*runs;
        done = true;
    }
    Corvex::Tasks::ITask* Clone() override { return nullptr; }
    int* runs;
};

// Between the firings of its timers a controller's task pass is left out; what it must still see:
// a timer due in a step fires in that step, and a task handed over meanwhile runs in the next.
TEST_F(MfdControllerTest, TimersFireOnTheirStepAndAHandedOverTaskRunsInTheNext) {
    MFDController* controller = ControllerFor("GL-01");
    zsim::Vessel* moved = world.FindVessel("GL-02");
    const OBJHANDLE other = moved;
    while (controller->GetShipList().empty() && world.Time() < 5.0) {
        Step();  // until the ship list's timer first fires
    }
    const double built = world.Time();
    const auto distanceToOther = [&] {
        for (const ShipListEntry* entry : controller->GetShipList()) {
            if (entry->vessel == other) {
                return entry->distance;
            }
        }
        return -2.0;
    };
    const double before = distanceToOther();
    ASSERT_GT(before, 0.0);
    moved->SetPosition(*world.FindBody("Earth"), 28.0, -81.0, 1000.0);  // between two steps
    while (world.Time() + 1e-9 < built + 2.0) {
        EXPECT_EQ(distanceToOther(), before) << world.Time();
        Step();
    }
    // The first step at or past the interval rebuilt the list, with the vessel where it is now.
    EXPECT_NE(distanceToOther(), before);
    EXPECT_DOUBLE_EQ(distanceToOther(), controller->GetDistanceToVessel(other));
    // Right after a firing nothing is due for a while; a task handed over now runs at once.
    for (int i = 0; i < 3; ++i) {
        int runs = 0;
        controller->AddTask(new CountingTask(controller, &runs));
        Step();
        EXPECT_EQ(runs, 1) << world.Time();
        Step();
        EXPECT_EQ(runs, 1) << world.Time();
    }
}

// A page that counts its destruction.
class CountingPage : public CMFDPageBase {
public:
    CountingPage(MFDController* controller, int* destroyed)
        : CMFDPageBase("Counting", nullptr, controller), destroyed(destroyed) {}
    ~CountingPage() override { ++*destroyed; }
    int* destroyed;
};

TEST_F(MfdControllerTest, PagesDieOnceNeitherStoredNorShown) {
    MFDController* controller = ControllerFor("GL-01");
    int storedGone = 0;
    int retiredGone = 0;
    auto* stored = new CountingPage(controller, &storedGone);
    auto* retired = new CountingPage(controller, &retiredGone);
    controller->AdoptPage(stored);
    controller->AdoptPage(retired);
    controller->AdoptPage(retired);  // adopting twice does not make it die twice
    controller->AdoptPage(nullptr);
    controller->SetStoredPage(stored);
    EXPECT_EQ(retiredGone, 0);  // nothing dies outside the step
    Step();
    EXPECT_EQ(retiredGone, 1);
    EXPECT_EQ(storedGone, 0);
    RunFor(1.0);
    EXPECT_EQ(retiredGone, 1);

    int lastGone = 0;
    controller->AdoptPage(new CountingPage(controller, &lastGone));
    controller->SetStoredPage(nullptr);
    Step();
    EXPECT_EQ(storedGone, 1);
    EXPECT_EQ(lastGone, 1);
}

TEST_F(MfdControllerTest, APageLeftByADisplayRecallingTheStoredOneDies) {
    // Two displays of one vessel: the first shows a page of its own, the second stores its
    // page, and the first then takes the stored page back: its old page has no holder left.
    auto* first = new Zentrel(256, 256, world.FindVessel("GL-01")->Interface());
    auto* second = new Zentrel(256, 256, world.FindVessel("GL-01")->Interface());
    MFDController* controller = first->GetController();
    ASSERT_NE(controller, nullptr);
    int gone = 0;
    first->SetPage(new CountingPage(controller, &gone));
    second->StoreStatus();
    Step();
    EXPECT_EQ(gone, 0);  // still the first display's page
    first->RecallStatus();
    EXPECT_EQ(first->GetPage(), second->GetPage());
    Step();
    EXPECT_EQ(gone, 1);
    delete second;
    delete first;
}

TEST_F(MfdControllerTest, PagesStillOwnedGoWithTheController) {
    MFDController* controller = ControllerFor("GL-01");
    int gone = 0;
    auto* page = new CountingPage(controller, &gone);
    controller->AdoptPage(page);
    controller->SetStoredPage(page);
    Step();
    CMainController::DestroyInstance();  // destroys the MFD controllers
    EXPECT_EQ(gone, 1);
    main = CMainController::GetInstance();  // for the fixture's tear-down
}

TEST_F(MfdControllerTest, APageThatNobodyCanTakeIsDestroyedAtOnce) {
    MFDController* controller = ControllerFor("GL-01");
    int fromGone = 0;
    CountingPage from(controller, &fromGone);  // a page bound to no display
    int switchedGone = 0;
    from.SwitchTo(nullptr, new CountingPage(controller, &switchedGone));
    EXPECT_EQ(switchedGone, 1);

    Zentrel lonely(256, 256, nullptr);  // no vessel, so no controller to own its pages
    int handedGone = 0;
    from.SwitchTo(&lonely, new CountingPage(nullptr, &handedGone));
    EXPECT_EQ(handedGone, 1);
    EXPECT_EQ(lonely.GetPage(), nullptr);
    EXPECT_EQ(fromGone, 0);
}

TEST_F(MfdControllerTest, TheShownPageOfAnOpenDisplayStaysAlive) {
    static char name[] = "Traffic Control";
    MFDMODESPECEX spec{name, 0x22, nullptr, TrafficControlModeProc};
    world.World().RegisterMode(spec, nullptr);
    zsim::test::DisplayDriver display = world.Open(world.FindVessel("GL-01"), 1, "Traffic Control");
    auto* mode = dynamic_cast<Zentrel*>(DisplayMode::ShownBy(display.Get().Mode()));
    ASSERT_NE(mode, nullptr);
    auto* controller = dynamic_cast<MFDController*>(
        main->FindMFDController(world.FindVessel("GL-01")->Interface()));
    ASSERT_NE(controller, nullptr);
    // The boot page is the display's before anything is stored, and survives the steps.
    CMFDPageBase* boot = mode->GetPage();
    ASSERT_NE(boot, nullptr);
    RunFor(1.0);
    display.Redraw();
    EXPECT_EQ(mode->GetPage(), boot);
    EXPECT_THAT(display.Text(), ::testing::HasSubstr("Traffic Control"));
    ASSERT_TRUE(RunUntilState(controller, "Communicating", 10.0));
    display.Redraw();  // the main page replaces the boot page, which dies at the next step
    Step();
    display.Redraw();
    EXPECT_EQ(controller->GetStoredPage(), mode->GetPage());
    EXPECT_NE(mode->GetPage(), boot);
    display.Close();
    RunFor(1.0);  // the stored page outlives the display
    display = world.Open(world.FindVessel("GL-01"), 1, "Traffic Control");
    display.Redraw();
    EXPECT_EQ(dynamic_cast<Zentrel*>(DisplayMode::ShownBy(display.Get().Mode()))->GetPage(),
              controller->GetStoredPage());
}

}  // namespace
}  // namespace mfdtest
