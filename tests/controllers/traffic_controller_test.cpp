// The controller core shared by every kind: names, ranges, the step cycle's request intake, the
// reply path, and what a controller owns and releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/IMessageCommand.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::CmdInitialiseContact;
using Corvex::TrafficController::CTrafficController;

// A sign-on request whose destruction the test can see.
class CountedContact : public CmdInitialiseContact {
public:
    explicit CountedContact(int* destroyed) : destroyed(destroyed) {}
    ~CountedContact() override { ++*destroyed; }
    int* destroyed;
};

class CountedSignOff : public CmdBreakContact {
public:
    explicit CountedSignOff(int* destroyed) : destroyed(destroyed) {}
    ~CountedSignOff() override { ++*destroyed; }
    int* destroyed;
};

// A request of a kind no factory knows.
struct Unserved : public Corvex::Commands::IControllerCommand {
    explicit Unserved(int* destroyed) : IControllerCommand("x"), destroyed(destroyed) {}
    ~Unserved() override { ++*destroyed; }
    Corvex::Commands::ITrafficCommand* Clone() override { return nullptr; }
    int* destroyed;
};

class TrafficControllerTest : public ctest::ControllerTest {};

TEST_F(TrafficControllerTest, NamesAreTheObjectNameCutTo15CharactersAndTheKindSuffix) {
    zsim::Body* longName = w.AddBody("ABCDEFGHIJKLMNOPQRST", 1000000.0, 1e10, 0, 0);
    struct Row {
        CTrafficController* controller;
        const char* name;
    };
    const Row rows[] = {
        {Make<CTrafficControllerPlanet>(earth, 121.5f), "Earth_PLN"},
        {Make<CTrafficControllerPlanet>(longName, 124.0f), "ABCDEFGHIJKLMNO_PLN"},
        {Make<CTrafficControllerBase>(alpha, 118.0f), "Alpha_TWR"},
        {Make<CTrafficControllerGround>(alpha, 121.9f), "Alpha_GND"},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.controller, nullptr) << row.name;
        EXPECT_STREQ(row.controller->GetName(), row.name);
    }
}

TEST_F(TrafficControllerTest, RangeIncludesItsLimitAndNothingBeyond) {
    auto* planet = Make<CTrafficControllerPlanet>(earth, 121.5f);
    auto* tower = Make<CTrafficControllerBase>(zero, 118.0f, planet);
    auto* ground = Make<CTrafficControllerGround>(zero, 121.9f, tower);
    struct Row {
        CTrafficController* controller;
        double distance;  // straight above the base at longitude 0, so the distance is exact
        bool inRange;
    };
    const Row rows[] = {
        {tower, 150000.0, true},  {tower, 150000.1, false}, {ground, 10000.0, true},
        {ground, 10000.1, false}, {planet, 5.0e8, true},
    };
    for (const Row& row : rows) {
        w.Place(flyer, 0.0, 0.0, row.distance);
        const double fromCentre = row.controller == planet ? 6371000.0 : 0.0;
        EXPECT_NEAR(row.controller->GetDistance(flyer->Interface()) - fromCentre, row.distance,
                    1e-6);
        EXPECT_EQ(row.controller->IsInRange(flyer->Interface()), row.inRange)
            << row.controller->GetName() << " at " << row.distance;
    }
    EXPECT_EQ(planet->GetRange(), 1.5e308);
    EXPECT_EQ(tower->GetRange(), 150000.0);
    EXPECT_EQ(ground->GetRange(), 10000.0);
}

TEST_F(TrafficControllerTest, InitialiseRefusesObjectsOfTheWrongTypeAndTunesTheRadio) {
    CTrafficControllerBase onPlanet(&main);
    EXPECT_FALSE(onPlanet.Initialise(earth, 118.0f));
    EXPECT_EQ(onPlanet.GetChannel(), 0);
    EXPECT_TRUE(onPlanet.GetTasks().empty());
    CTrafficControllerPlanet onBase(&main);
    EXPECT_FALSE(onBase.Initialise(alpha, 121.5f));

    auto* tower = Make<CTrafficControllerBase>(alpha, 118.0f);
    EXPECT_EQ(tower->GetChannel(), 200);
    EXPECT_TRUE(tower->IsControllerFor(alpha));
    EXPECT_EQ(tower->GetObjectHandle(), static_cast<OBJHANDLE>(alpha));
}

// A sign-on request that notes when its controller handles it.
class TimedContact : public CmdInitialiseContact {
public:
    explicit TimedContact(std::vector<double>* handled) : handled(handled) {}
    void Execute() override {
        handled->push_back(handler->GetSimTime());
        CmdInitialiseContact::Execute();
    }
    std::vector<double>* handled;
};

// One request per poll period moves from the radio to the command queue, and is handled in the
// next step. The first poll is one period after the controller's first clock (0).
TEST_F(TrafficControllerTest, TakesInOneRequestPerPollPeriod) {
    CTrafficController* planet = Make<CTrafficControllerPlanet>(earth, 121.5f);
    CTrafficController* ground = Make<CTrafficControllerGround>(alpha, 121.9f);
    ctest::FakeVesselController* vessel = main.AddVessel(flyer->Interface(), 270);
    struct Row {
        CTrafficController* controller;
        std::vector<double> expected;
        std::vector<double> handled;
    };
    Row rows[] = {{planet, {0.6, 1.1, 1.6}, {}}, {ground, {1.1, 2.1, 3.1}, {}}};
    for (Row& row : rows) {
        for (int i = 0; i < 3; ++i) {
            // Straight into the received queue, as if three had arrived at once.
            auto* request = new TimedContact(&row.handled);
            request->sender = vessel;
            row.controller->GetRadio()->QueueReceived(request);
        }
    }
    w.SetStep(0.1);
    w.RunFor(3.45);
    for (const Row& row : rows) {
        ASSERT_EQ(row.handled.size(), row.expected.size()) << row.controller->GetName();
        for (std::size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_NEAR(row.handled[i], row.expected[i], 1e-9)
                << row.controller->GetName() << " request " << i;
        }
    }
}

// A request lives while a task holds it; the last task to go destroys it, one step after it was
// done. A request no factory serves dies at once.
TEST_F(TrafficControllerTest, RequestsLiveExactlyAsLongAsTheirTasks) {
    auto* planet = Make<CTrafficControllerPlanet>(earth, 121.5f);
    auto* tower = Make<CTrafficControllerBase>(alpha, 118.0f, planet);
    ctest::FakeVesselController* vessel = main.AddVessel(flyer->Interface(), planet->GetChannel());
    int destroyed = 0;
    auto* request = new CountedContact(&destroyed);
    vessel->Send(request, planet);
    ASSERT_TRUE(w.RunUntil([&] { return planet->GetRequests().GetCount(request) == 1; }, 2.0));
    EXPECT_EQ(destroyed, 0);
    ASSERT_TRUE(w.RunUntil([&] { return vessel->Heard("Earth_PLN - Roger GL-01"); }, 10.0));
    // The contact task finished; the waiting task reads it for one more step, then both go.
    w.RunFor(0.5);
    EXPECT_EQ(destroyed, 1);

    // Served: the waiting task's contact task keeps the request until the tower goes. The tower
    // goes with the fixture, after this body has returned, so the count must outlive the body.
    static int signOffs;
    signOffs = 0;
    tower->ReceiveCommand(new CountedSignOff(&signOffs));
    EXPECT_EQ(signOffs, 0);
    // Not served by any factory: destroyed at once.
    int unserved = 0;
    tower->ReceiveCommand(new Unserved(&unserved));
    EXPECT_EQ(unserved, 1);
}

TEST_F(TrafficControllerTest, DestructionUnregistersTheRadioAndReleasesEverything) {
    auto* planet = Make<CTrafficControllerPlanet>(earth, 121.5f);
    auto* tower = Make<CTrafficControllerBase>(alpha, 118.0f);
    ctest::FakeVesselController* vessel = main.AddVessel(flyer->Interface(), tower->GetChannel());
    vessel->Send(new CmdInitialiseContact(), tower);
    ASSERT_TRUE(w.RunUntil([&] { return !vessel->lists.empty(); }, 15.0));
    // Leave work in flight: a sign-off waiting for its delay, and a request still queued.
    vessel->Send(new CmdBreakContact(), tower);
    w.RunFor(0.6);
    const std::size_t before = main.Mediator().GetListenerCount();
    main.Destroy(tower);
    EXPECT_EQ(main.Mediator().GetListenerCount(), before - 1);
    main.Destroy(planet);
    EXPECT_EQ(main.Mediator().GetListenerCount(), before - 2);
    // The vessel keeps running on an empty channel; LeakSanitizer checks the rest.
    w.RunFor(1.0);
}

TEST_F(TrafficControllerTest, TextMessagesAddressedToAControllerAreDropped) {
    auto* tower = Make<CTrafficControllerBase>(alpha, 118.0f);
    int destroyed = 0;
    struct Counted : public Corvex::Commands::IMessageCommand {
        Counted(int* d) : IMessageCommand("hello"), d(d) {}
        ~Counted() override { ++*d; }
        int* d;
    };
    auto* message = new Counted(&destroyed);
    message->SetHandler(tower);
    message->Execute();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
