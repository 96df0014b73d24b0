// The task factories: what each kind offers in each operational state, which requests it serves,
// and after which delay it answers sign-on and sign-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_module/controllers/CControllerTaskFactory.h"
#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateInitialContact.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTaskBreakContact.h"
#include "controller_module/controllers/CTaskInitialiseContact.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "controller_module/procedures/CTaskBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CTaskBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CTaskBaseDirectionRequest.h"
#include "controller_module/procedures/CTaskBaseDistanceRequest.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDirectionRequest.h"
#include "controller_module/procedures/CmdBaseDistanceRequest.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/tasks/CWaitTask.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Commands::IControllerCommand;
using Corvex::Interfaces::ITrafficController;
using Corvex::TrafficController::CTrafficController;
using namespace Corvex::TrafficController::OperationalStates;

// Calls the controllers' list filling and their task factories directly, without sending a request
// by radio. Three tables drive three loops: a controller and an operational state give a command
// list, a controller and a request give a task or null, and a controller's kind gives the delay of
// its sign-on and sign-off answers. The small switch functions turn the tables' enum values into
// new objects or into a type check. The fixture's controllers are shared by the rows of a test, so
// a row frees the states, commands, requests and tasks it made before the next one starts.
enum class StateKind { kInitial, kInFlight, kLanded, kSignedOff };

// The caller owns the new state and deletes it. The signed-off state sits in the default branch,
// so a StateKind without a case of its own would also come out as signed off.
CTrafficControllerOperationsState* MakeState(StateKind kind) {
    switch (kind) {
        case StateKind::kInitial:
            return new CTCOpStateInitialContact(nullptr);
        case StateKind::kInFlight:
            return new CTCOpStateInFlight(nullptr);
        case StateKind::kLanded:
            return new CTCOpStateLanded(nullptr);
        default:
            return new CTCOpStateSignedOff(nullptr);
    }
}

class TaskFactoryTest : public ctest::ControllerTest {
protected:
    // Parents are built before their children because the constructor takes the parent's pointer:
    // planet, then tower, then ground. The channels follow from the frequency in steps of 0.05
    // above 108, so 118.0 gives 10.0 / 0.05 = 200 and 121.5 gives 13.5 / 0.05 = 270. The tables
    // below expect these numbers.
    TaskFactoryTest() {
        planet = Make<CTrafficControllerPlanet>(earth, 121.5f);               // channel 270
        tower = Make<CTrafficControllerBase>(alpha, 118.0f, planet);          // 200
        ground = Make<CTrafficControllerGround>(alpha, 121.9f, tower);        // 278
        lonelyGround = Make<CTrafficControllerGround>(zero, 121.7f, planet);  // no tower at Zero
        orphanTower = Make<CTrafficControllerBase>(zero, 119.5f);             // no parent
        vessel = main.AddVessel(flyer->Interface(), 200);
    }

    CTrafficController* planet;
    CTrafficController* tower;
    CTrafficController* ground;
    CTrafficController* lonelyGround;
    CTrafficController* orphanTower;
    ctest::FakeVesselController* vessel;
};

// One expected command list. The codes are joined by single spaces in list order, and an empty
// string means that no command is offered. For a signed-off vessel the sender is the controller it
// is handed to, not the one that filled the list: the tower's row names Earth_PLN and channel 270,
// while the planet names itself.
struct ListRow {
    const char* kind;
    StateKind state;
    const char* codes;
    const char* sender;  // name of every command's sender
    // The value -1 marks rows without a COM change. It would match no real channel if such a
    // command turned up there.
    int channel;         // of the COM change, when there is one
};

TEST_F(TaskFactoryTest, CommandListsByKindAndState) {
    const ListRow rows[] = {
        {"planet", StateKind::kInitial, "", "", -1},
        {"planet", StateKind::kInFlight, "RDIR RDIS SO", "Earth_PLN", -1},
        {"planet", StateKind::kLanded, "SO", "Earth_PLN", -1},
        {"planet", StateKind::kSignedOff, "SCOM CNTC", "Earth_PLN", 270},
        {"tower", StateKind::kInitial, "", "", -1},
        {"tower", StateKind::kInFlight, "ACLR SO", "Alpha_TWR", -1},
        {"tower", StateKind::kLanded, "DCLR SO", "Alpha_TWR", -1},
        {"tower", StateKind::kSignedOff, "SCOM CNTC", "Earth_PLN", 270},
        {"ground", StateKind::kInitial, "", "", -1},
        {"ground", StateKind::kInFlight, "SO", "Alpha_GND", -1},
        {"ground", StateKind::kLanded, "SO", "Alpha_GND", -1},
        {"ground", StateKind::kSignedOff, "SCOM CNTC", "Alpha_TWR", 200},
        {"lonely ground", StateKind::kSignedOff, "SCOM CNTC", "Earth_PLN", 270},
        {"orphan tower", StateKind::kSignedOff, "", "", -1},
    };
    for (const ListRow& row : rows) {
        const std::string kind = row.kind;
        // A kind that matches none of the four names falls through to the orphan tower, so a new
        // controller needs a branch here as well as a row in the table.
        CTrafficController* controller = kind == "planet"          ? planet
                                         : kind == "tower"         ? tower
                                         : kind == "ground"        ? ground
                                         : kind == "lonely ground" ? lonelyGround
                                                                   : orphanTower;
        CTrafficControllerOperationsState* state = MakeState(row.state);
        std::vector<IControllerCommand*> commands;
        // The state is passed in by hand, so a row needs no vessel that is really flying, landed
        // or signed off.
        controller->FillCommandList(state, &commands);
        std::string codes;
        for (IControllerCommand* command : commands) {
            codes += (codes.empty() ? "" : " ") + std::string(command->code);
            // EXPECT_STREQ treats a null pointer and an empty string as different, and GetName
            // cannot be called on a null sender. A missing sender is therefore compared as an
            // empty string, which fails in the rows that expect commands, since these all name a
            // sender.
            EXPECT_STREQ(command->sender != nullptr ? command->sender->GetName() : "", row.sender)
                << kind;
            if (auto* com = dynamic_cast<Corvex::Commands::CmdFrequencyChangeCOM*>(command)) {
                EXPECT_EQ(com->channel, row.channel) << kind;
            }
            // The tower's approach is bound to its own base; the others ask the pilot for one.
            if (dynamic_cast<CmdBaseApproachClearanceRequest*>(command) != nullptr) {
                // Alpha is the right base here because the table expects ACLR from the tower
                // alone, and that tower was made for Alpha.
                EXPECT_EQ(command->base, static_cast<OBJHANDLE>(alpha));
                EXPECT_FALSE(command->needsBase);
            }
            if (dynamic_cast<CmdBaseDepartureClearanceRequest*>(command) != nullptr ||
                dynamic_cast<CmdBaseDirectionRequest*>(command) != nullptr ||
                dynamic_cast<CmdBaseDistanceRequest*>(command) != nullptr) {
                EXPECT_TRUE(command->needsBase);
                EXPECT_EQ(command->base, nullptr);
            }
        }
        // Comparing the joined string checks the number and the order of the commands together:
        // "CNTC SCOM" would fail where "SCOM CNTC" is expected. It also catches a list that stayed
        // empty, for which the loop above checks nothing.
        EXPECT_EQ(codes, row.codes) << kind << " state " << static_cast<int>(row.state);
        // The commands in the vector are freed here by the test, and only after their codes and
        // senders have been read.
        for (IControllerCommand* command : commands) {
            delete command;
        }
        delete state;
    }
    // A null vector is left alone.
    CTCOpStateInFlight inFlight(nullptr);
    // There is no result to compare; the call passes by returning without writing through the null
    // pointer.
    tower->FillCommandList(&inFlight, nullptr);
}

enum class RequestKind { kContact, kSignOff, kApproach, kDeparture, kDirection, kDistance };

// Returns a new request with no sender set here; the tests fill that in before they hand it to a
// factory. Distance is the default branch.
IControllerCommand* MakeRequest(RequestKind kind) {
    switch (kind) {
        case RequestKind::kContact:
            return new Corvex::Commands::CmdInitialiseContact();
        case RequestKind::kSignOff:
            return new Corvex::Commands::CmdBreakContact();
        case RequestKind::kApproach:
            return new CmdBaseApproachClearanceRequest();
        case RequestKind::kDeparture:
            return new CmdBaseDepartureClearanceRequest();
        case RequestKind::kDirection:
            return new CmdBaseDirectionRequest();
        default:
            return new CmdBaseDistanceRequest();
    }
}

// The expected outcome of CreateTask. Sign-on and sign-off have separate values so that the table
// reads clearly, but IsTask checks them in the same way.
enum class TaskKind {
    kNone,
    kWaitContact,
    kWaitSignOff,
    kApproach,
    kDeparture,
    kDirection,
    kDistance
};

// A dynamic_cast of null gives null, so a refused request matches kNone and no other kind. For the
// two wait kinds only the CWaitTask wrapper is recognised; the task it will start later is not
// looked at.
bool IsTask(Corvex::Tasks::ITask* task, TaskKind kind) {
    switch (kind) {
        case TaskKind::kNone:
            return task == nullptr;
        case TaskKind::kWaitContact:
        case TaskKind::kWaitSignOff:
            return dynamic_cast<Corvex::Tasks::CWaitTask*>(task) != nullptr;
        case TaskKind::kApproach:
            return dynamic_cast<CTaskBaseApproachClearanceRequest*>(task) != nullptr;
        case TaskKind::kDeparture:
            return dynamic_cast<CTaskBaseDepartureClearanceRequest*>(task) != nullptr;
        case TaskKind::kDirection:
            return dynamic_cast<CTaskBaseDirectionRequest*>(task) != nullptr;
        default:
            return dynamic_cast<CTaskBaseDistanceRequest*>(task) != nullptr;
    }
}

struct ServeRow {
    const char* kind;
    RequestKind request;
    TaskKind task;
};

TEST_F(TaskFactoryTest, EachKindServesItsOwnRequests) {
    const ServeRow rows[] = {
        {"planet", RequestKind::kContact, TaskKind::kWaitContact},
        {"planet", RequestKind::kSignOff, TaskKind::kWaitSignOff},
        {"planet", RequestKind::kDirection, TaskKind::kDirection},
        {"planet", RequestKind::kDistance, TaskKind::kDistance},
        {"planet", RequestKind::kApproach, TaskKind::kNone},
        {"tower", RequestKind::kContact, TaskKind::kWaitContact},
        {"tower", RequestKind::kSignOff, TaskKind::kWaitSignOff},
        {"tower", RequestKind::kDeparture, TaskKind::kDeparture},
        {"tower", RequestKind::kApproach, TaskKind::kApproach},
        {"tower", RequestKind::kDirection, TaskKind::kNone},
        {"ground", RequestKind::kContact, TaskKind::kWaitContact},
        {"ground", RequestKind::kSignOff, TaskKind::kWaitSignOff},
        {"ground", RequestKind::kApproach, TaskKind::kNone},
        {"ground", RequestKind::kDeparture, TaskKind::kNone},
    };
    for (const ServeRow& row : rows) {
        const std::string kind = row.kind;
        CTrafficController* controller = kind == "planet"  ? planet
                                         : kind == "tower" ? tower
                                                           : ground;
        IControllerCommand* request = MakeRequest(row.request);
        request->sender = vessel;
        // The factory is asked directly, so the task is created but not run, and what it would do
        // to the vessel plays no part in the result.
        Corvex::Tasks::ITask* task = controller->GetTaskFactory()->CreateTask(request);
        EXPECT_TRUE(IsTask(task, row.task)) << kind << " request " << static_cast<int>(row.request);
        // Ownership of the request depends on the answer. With a task, the count of 1 shows that
        // the task holds it, and deleting the task frees it; a second delete here would free it
        // twice. With null nobody took the request, so the test must delete it.
        if (task != nullptr) {
            // The task holds the request and takes it along.
            EXPECT_EQ(controller->GetRequests().GetCount(request), 1);
            delete task;
        } else {
            delete request;
        }
    }
}

// The expected delay in seconds. A scale above 0 selects the random form: a draw of 0.3 gives the
// tower 0.3 * 10 = 3 s and the ground 0.3 * 5 = 1.5 s, while the planet waits 5 s whatever the
// draw.
struct DelayRow {
    const char* kind;
    double fixed;  // used when scale is 0
    double scale;  // times oapiRand()
};

TEST_F(TaskFactoryTest, SignOnAndSignOffAreAnsweredAfterTheKindsDelay) {
    w.RunFor(0.5);  // a time other than 0, so the due time is measured from the controller's clock
    const DelayRow rows[] = {{"planet", 5.0, 0.0}, {"tower", 0.0, 10.0}, {"ground", 0.0, 5.0}};
    for (const DelayRow& row : rows) {
        const std::string kind = row.kind;
        CTrafficController* controller = kind == "planet"  ? planet
                                         : kind == "tower" ? tower
                                                           : ground;
        for (RequestKind requestKind : {RequestKind::kContact, RequestKind::kSignOff}) {
            // Seeding twice with the same value lets the test see the number the factory is about
            // to draw. Without the second seed the factory would get the next number of the
            // sequence. The match also requires that the factory draws no other number before the
            // delay.
            w.Seed(11);
            const double draw = oapiRand();
            w.Seed(11);
            IControllerCommand* request = MakeRequest(requestKind);
            request->sender = vessel;
            auto* wait = dynamic_cast<Corvex::Tasks::CWaitTask*>(
                controller->GetTaskFactory()->CreateTask(request));
            // This must be an ASSERT, because the lines below dereference the pointer.
            ASSERT_NE(wait, nullptr) << kind;
            const double delay = row.scale > 0.0 ? draw * row.scale : row.fixed;
            // No simulation step runs between creating the task and this check, so GetSimTime
            // still returns the time the factory started from.
            EXPECT_DOUBLE_EQ(wait->GetDueTime(), controller->GetSimTime() + delay) << kind;
            delete wait;  // takes the unstarted contact task and the request along
        }
    }
}

}  // namespace
