// The component tree and the controller step every concrete controller builds on.
#include <gtest/gtest.h>

#include <memory>

#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/CmdFrequencyChangeXPONDER.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/IMessageCommand.h"
#include "library/tasks/CTaskMonitorThreshold.h"
#include "tests/support/FakeControllers.h"
#include "tests/support/FakeTasks.h"

namespace {

using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::ICompositeComponent;
using Corvex::Interfaces::IController;
using zsim::test::CountingTask;
using zsim::test::FakeMFDController;
using zsim::test::FakeTrafficController;
using zsim::test::TaskLog;

// Records the order in which components are updated.
struct OrderProbe : IComponent {
    // The probe keeps a reference to the log, so the vector must outlive it. Probes that share one
    // vector turn their separate updates into a single sequence of ids.
    OrderProbe(std::vector<int>& log, int id) : log(log), id(id) {}
    void Update(double) override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

// The probes are added as b, a, c, so the expected ids 2, 1, 3 match neither the order of
// declaration nor the order of ids. Only a walk in insertion order gives that sequence.
TEST(CompositeComponent, UpdatesChildrenInInsertionOrderAndSetsTheirParent) {
    std::vector<int> log;
    ICompositeComponent composite;
    OrderProbe a(log, 1), b(log, 2), c(log, 3);
    composite.AddComponent(&b);
    composite.AddComponent(&a);
    composite.AddComponent(&c);
    composite.Update(1.0);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(a.GetParent(), &composite);
}

// The list becomes a, b, a and must end as b, a: one entry goes per call, the earliest one. The
// parent pointer is cleared although a is still listed, so a child added twice can be in the list
// with a null parent.
TEST(CompositeComponent, RemovingAChildAddedTwiceRemovesTheFirstAndClearsItsParent) {
    std::vector<int> log;
    ICompositeComponent composite;
    OrderProbe a(log, 1), b(log, 2), absent(log, 3);
    composite.AddComponent(&a);
    composite.AddComponent(&b);
    composite.AddComponent(&a);
    composite.RemoveComponent(&a);
    EXPECT_EQ(composite.GetChildren(), (std::vector<IComponent*>{&b, &a}));
    EXPECT_EQ(a.GetParent(), nullptr);
    // Removing a component that was never added must leave the list as it was.
    composite.RemoveComponent(&absent);
    EXPECT_EQ(composite.GetChildren().size(), 2u);
}

// The tree is planet over radio, tower, vessel and otherTower, with ground under tower. The radio
// and the vessel are children like the others but must not reach the visitor.
TEST(Visiting, ChildrenAreVisitedBeforeTheirParentDepthFirst) {
    FakeTrafficController planet("Earth_PLN", Corvex::Interfaces::kKindPlanet);
    FakeTrafficController tower("Habana_TWR", Corvex::Interfaces::kKindBase);
    FakeTrafficController ground("Habana_GND", Corvex::Interfaces::kKindGround);
    FakeTrafficController otherTower("Wideawake_TWR", Corvex::Interfaces::kKindBase);
    Corvex::CommsDevices::CCommsRadio radio(nullptr);  // a plain child is skipped
    FakeMFDController vessel("GL-01");                 // not a traffic controller: skipped
    tower.AddComponent(&ground);
    planet.AddComponent(&radio);
    planet.AddComponent(&tower);
    planet.AddComponent(&vessel);
    planet.AddComponent(&otherTower);

    zsim::test::RecordingVisitor visitor;
    planet.Accept(&visitor);
    // The walk goes down into tower first, so ground precedes it. Then comes the sibling
    // otherTower, and planet closes the list because a parent waits for all its children.
    EXPECT_EQ(visitor.visited, (std::vector<IController*>{&ground, &tower, &otherTower, &planet}));
}

// A non-empty name is kept, so the second call returns it without building again. An empty result
// does not count as built, which lets a controller whose name is not yet available supply it on a
// later call.
TEST(ControllerName, IsBuiltOnceWhenBuildNameWritesOneAndAgainWhileItWritesNothing) {
    FakeTrafficController named("Earth_PLN");
    EXPECT_STREQ(named.GetName(), "Earth_PLN");
    EXPECT_STREQ(named.GetName(), "Earth_PLN");
    EXPECT_EQ(named.buildNameCalls, 1);

    FakeTrafficController unnamed("");
    unnamed.GetName();
    unnamed.GetName();
    EXPECT_EQ(unnamed.buildNameCalls, 2);
}

class ControllerStep : public ::testing::Test {
protected:
    // Update takes the absolute simulation time, not the length of the step, so t has to
    // accumulate across calls.
    void Step() {
        t += 0.1;
        controller.Update(t);
    }
    FakeTrafficController controller{"Habana_TWR"};
    double t = 0.0;
};

// Two commands are queued and each step takes one off the front, so the first step must leave the
// second command waiting.
TEST_F(ControllerStep, HandlesOneQueuedCommandPerStepAsItsHandler) {
    // The raw pointer is kept to check identity and to read the handler after the step. This
    // relies on a command delivered to the inbox still being alive then.
    auto* first = new Corvex::Commands::CmdInitialiseContact();
    auto* second = new Corvex::Commands::IMessageCommand("Roger");
    controller.Queue(first);
    controller.Queue(second);

    Step();
    ASSERT_EQ(controller.inbox.commands.size(), 1u);
    EXPECT_EQ(controller.inbox.commands[0], first);
    EXPECT_EQ(first->handler, &controller);
    EXPECT_TRUE(controller.inbox.messages.empty());

    Step();
    // The message command ends up in messages rather than in commands, and its text arrives with a
    // trailing space.
    EXPECT_EQ(controller.inbox.messages, (std::vector<std::string>{"Roger "}));
    EXPECT_EQ(controller.QueuedCount(), 0u);
}

// A frequency change whose end is counted.
template <class Change>
struct TrackedChange : Change {
    TrackedChange(int channel, int* destroyed) : Change(channel), destroyed(destroyed) {}
    // The override compiles only if the base destructor is virtual, so deleting the command
    // through a base pointer is counted too.
    ~TrackedChange() override { ++*destroyed; }
    int* destroyed;
};

// Our display never transmits a frequency change, but another module speaking the protocol may
// send one straight to a vessel or to a controller, and keep it to send it again: the same object
// each time. The controller that takes it off its queue executes it (an MFD controller retunes,
// any other does nothing) and leaves it to its sender; it holds nothing of it afterwards. A
// request queued beside it still goes to ReceiveCommand.
TEST(ControllerStepFrequencyChange, AReceivedFrequencyChangeIsExecutedAndLeftToItsSender) {
    FakeMFDController vessel("GL-01");
    FakeTrafficController tower("Habana_TWR");
    int destroyed = 0;
    {
        // The sender's own commands, which it destroys itself when it is done with them.
        TrackedChange<Corvex::Commands::CmdFrequencyChangeNAV> nav(10, &destroyed);
        TrackedChange<Corvex::Commands::CmdFrequencyChangeCOM> com(20, &destroyed);
        TrackedChange<Corvex::Commands::CmdFrequencyChangeXPONDER> xpdr(30, &destroyed);
        double t = 0.0;
        const auto run = [&](auto& controller) {
            auto* request = new Corvex::Commands::CmdInitialiseContact();
            for (int round = 0; round < 2; ++round) {
                controller.Queue(&nav);
                controller.Queue(&com);
                controller.Queue(&xpdr);
            }
            controller.Queue(request);
            for (int step = 0; step < 7; ++step) {
                controller.Update(t += 0.1);
            }
            EXPECT_EQ(controller.QueuedCount(), 0u);
            EXPECT_EQ(controller.inbox.commands,
                      std::vector<Corvex::Commands::IControllerCommand*>{request});
        };
        run(vessel);
        EXPECT_EQ(vessel.navChannels, (std::vector<int>{10, 10}));
        EXPECT_EQ(vessel.comChannels, (std::vector<int>{20, 20}));
        EXPECT_EQ(vessel.transponderChannels, (std::vector<int>{30, 30}));
        run(tower);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 3);
}

// The spawning task adds the counting task while the controller is running its tasks, so the pass
// must tolerate a list that grows under it and must go on to the new end. The second step adds
// just one run, so the spawner does not spawn again.
TEST_F(ControllerStep, TaskAddedDuringThePassRunsInTheSamePass) {
    auto log = std::make_shared<TaskLog>();
    controller.AddTask(
        new zsim::test::SpawningTask(&controller, new CountingTask(&controller, log)));
    Step();
    EXPECT_EQ(log->runs.size(), 1u);
    Step();
    EXPECT_EQ(log->runs.size(), 2u);
}

// The finished task stands before the endless one, so the count of 2 also shows that dropping it
// does not make the pass skip its neighbour. The second step then adds one run, for a total of 3.
TEST_F(ControllerStep, TaskDoneInItsFirstRunRunsOnceAndIsDroppedAfterTheStep) {
    auto log = std::make_shared<TaskLog>();
    auto* once = new CountingTask(&controller, log, 1);
    auto* forever = new CountingTask(&controller, log);
    controller.AddTask(once);
    controller.AddTask(forever);

    Step();
    EXPECT_EQ(log->runs.size(), 2u);
    EXPECT_EQ(controller.GetTasks().size(), 1u);
    EXPECT_EQ(controller.GetTasks().front(), forever);
    // Dropped but alive for one more step, then destroyed by the reclaimer.
    EXPECT_EQ(log->alive, 2);
    Step();
    EXPECT_EQ(log->runs.size(), 3u);
    EXPECT_EQ(log->alive, 1);
}

// A monitor whose measured value is always above its threshold.
class AlwaysAboveMonitor : public Corvex::Tasks::CTaskMonitorThreshold {
public:
    AlwaysAboveMonitor(IController* controller, bool* flag)
        : CTaskMonitorThreshold(controller, nullptr, 0.0, flag, Corvex::Tasks::kMonitorAbove) {}
    bool Compare(double, int) override { return true; }
};

// Finishes a monitor in its first run, as a procedure finishes its monitors, and is done itself
// when `alsoDone`.
class FinishingTask : public Corvex::Tasks::IControllerTask {
public:
    FinishingTask(IController* controller, Corvex::Tasks::CTaskMonitorThreshold* monitor,
                  bool alsoDone)
        : IControllerTask(controller), monitor(monitor), alsoDone(alsoDone) {}
    void Execute() override {
        monitor->Finish();
        done = alsoDone;
    }
    ITask* Clone() override { return nullptr; }
    Corvex::Tasks::CTaskMonitorThreshold* monitor;
    bool alsoDone;
};

// A monitor leaves the task list at the end of the step in which its owner finished it, whether
// it comes before its owner in the list (it has had its turn when it is finished) or after it,
// and whether the owner ends with it or runs on.
TEST_F(ControllerStep, AMonitorFinishedInAPassLeavesTheListInThatStep) {
    for (const bool monitorFirst : {true, false}) {
        for (const bool ownerDone : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "monitor first " << monitorFirst << ", owner done " << ownerDone);
            FakeTrafficController tower("Habana_TWR");
            bool flag = false;
            auto* monitor = new AlwaysAboveMonitor(&tower, &flag);
            auto* owner = new FinishingTask(&tower, monitor, ownerDone);
            auto* other = new CountingTask(&tower, std::make_shared<TaskLog>());
            if (monitorFirst) {
                tower.AddTask(monitor);
                tower.AddTask(other);
                tower.AddTask(owner);
            } else {
                tower.AddTask(owner);
                tower.AddTask(other);
                tower.AddTask(monitor);
            }
            tower.Update(0.1);
            EXPECT_EQ(flag, monitorFirst);  // a finished monitor writes no more
            std::vector<Corvex::Tasks::ITask*> left(tower.GetTasks().begin(),
                                                    tower.GetTasks().end());
            std::vector<Corvex::Tasks::ITask*> expected{other};
            if (!ownerDone) {
                expected.insert(monitorFirst ? expected.end() : expected.begin(), owner);
            }
            EXPECT_EQ(left, expected);
            EXPECT_EQ(tower.HeldFinishedCount(), ownerDone ? 2u : 1u);
            tower.Update(0.2);
            EXPECT_EQ(tower.HeldFinishedCount(), 0u);
        }
    }
}

}  // namespace
