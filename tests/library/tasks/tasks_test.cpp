// Task timing by the controller's clock, radio polling, monitors and the reclaimer's grace.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "library/commands/IMessageCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CTaskMonitorThreshold.h"
#include "library/tasks/CTaskReclaimer.h"
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"
#include "library/tasks/CWaitTask.h"
#include "tests/support/FakeControllers.h"
#include "tests/support/FakeTasks.h"

namespace {

using namespace Corvex::Tasks;
using zsim::test::CountingTask;
using zsim::test::FakeTrafficController;
using zsim::test::TaskLog;

// A controller stepped with uneven (0.3 s) or chosen steps.
class TaskClock : public ::testing::Test {
protected:
    // This leaves t untouched, so mixing it with StepsOf in one test could send the controller's
    // clock backwards.
    void StepTo(double time) { controller.Update(time); }
    // Adding dt repeatedly accumulates rounding error, which is why run times are compared with a
    // tolerance.
    void StepsOf(double dt, int n) {
        for (int i = 0; i < n; ++i) {
            t += dt;
            controller.Update(t);
        }
    }
    FakeTrafficController controller{"Habana_TWR"};
    double t = 0.0;
    // Declared after controller, so the fixture's own reference is released before the controller
    // is destroyed.
    std::shared_ptr<TaskLog> log = std::make_shared<TaskLog>();
};

// Each firing runs a copy of the counting task that is done after one run, so runs counts firings.
// The first is due at 0.5 and happens at 0.6, the next is due at 1.1 and happens at 1.2, the third
// is due at 1.7 and happens at 1.8. Counting from the due times instead would make the third due
// at 1.5, one step too early.
TEST_F(TaskClock, RecurringTaskFiresInTheFirstStepPastEachIntervalMeasuredFromTheFiring) {
    controller.AddTask(new CRecurringTask(&controller, new CountingTask(&controller, log, 1), 0.5));
    StepsOf(0.3, 6);  // 0.3 0.6 0.9 1.2 1.5 1.8
    ASSERT_EQ(log->runs.size(), 3u);
    EXPECT_NEAR(log->runs[0], 0.6, 1e-9);
    EXPECT_NEAR(log->runs[1], 1.2, 1e-9);
    EXPECT_NEAR(log->runs[2], 1.8, 1e-9);
}

TEST_F(TaskClock, RecurringTaskDoesNotCatchUpAfterALateStep) {
    controller.AddTask(new CRecurringTask(&controller, new CountingTask(&controller, log, 1), 0.5));
    // Ten intervals have passed by now, yet the task fires once, and the next firing is due at 5.0
    // + 0.5 = 5.5.
    StepTo(5.0);
    EXPECT_EQ(log->runs.size(), 1u);
    StepTo(5.4);
    EXPECT_EQ(log->runs.size(), 1u);
    // Reaching the due time exactly is enough to fire.
    StepTo(5.5);
    EXPECT_EQ(log->runs.size(), 2u);
    // One prototype plus the copies still held for their step of grace: nothing piles up.
    EXPECT_LE(log->alive, 3);
}

TEST_F(TaskClock, RecurringCloneCopiesThePrototypeAndCountsFromNow) {
    StepTo(2.0);
    CRecurringTask original(&controller, new CountingTask(&controller, log), 0.5);
    StepTo(3.0);
    // Clone hands ownership to the caller. This copy is never added to the controller, so the test
    // has to destroy it.
    std::unique_ptr<ITask> copy(original.Clone());
    auto* recurring = dynamic_cast<CRecurringTask*>(copy.get());
    ASSERT_NE(recurring, nullptr);
    EXPECT_DOUBLE_EQ(recurring->GetNextTime(), 3.5);
    EXPECT_DOUBLE_EQ(recurring->GetInterval(), 0.5);
    EXPECT_EQ(log->made, 2);  // its own prototype
}

TEST_F(TaskClock, WaitWithoutDelayStartsAtOnceAndFinishesTheStepAfterItsTask) {
    auto* started = new CountingTask(&controller, log, 2);
    auto* wait = new CWaitTask(&controller, started, 0.0);
    controller.AddTask(wait);
    StepsOf(0.3, 1);
    EXPECT_TRUE(wait->IsStarted());
    EXPECT_EQ(log->runs.size(), 1u);  // started and run in the same step
    StepsOf(0.3, 1);                  // the task finishes
    EXPECT_FALSE(wait->IsDone());
    StepsOf(0.3, 1);  // the wait reads the finished (dropped, not yet destroyed) task
    // The wait itself has been dropped by now, so the test no longer reads through its pointer.
    EXPECT_EQ(controller.GetTasks().size(), 0u);
    EXPECT_EQ(log->alive, 0);
    EXPECT_EQ(log->runs.size(), 2u);
}

// The steps at 0.3, 0.6 and 0.9 fall short of the delay of 1.0. The step at 1.2 passes it, and the
// task runs in that same step.
TEST_F(TaskClock, WaitStartsItsTaskInTheFirstStepPastTheDelay) {
    controller.AddTask(new CWaitTask(&controller, new CountingTask(&controller, log, 1), 1.0));
    StepsOf(0.3, 3);
    EXPECT_TRUE(log->runs.empty());
    StepsOf(0.3, 1);
    ASSERT_EQ(log->runs.size(), 1u);
    EXPECT_NEAR(log->runs[0], 1.2, 1e-9);
}

TEST_F(TaskClock, UnstartedWaitOwnsItsTaskAndItsCloneCopiesIt) {
    StepTo(1.0);
    {
        // The inner block ends the lives of both waits before the last check. Neither has started,
        // so each still owns its task and must destroy it, whereas a started wait leaves its task
        // to the controller.
        CWaitTask wait(&controller, new CountingTask(&controller, log), 2.0);
        std::unique_ptr<ITask> copy(wait.Clone());
        auto* clone = dynamic_cast<CWaitTask*>(copy.get());
        ASSERT_NE(clone, nullptr);
        // The clock stands at 1.0 and the delay is 2.0, so the due time is 3.0.
        EXPECT_DOUBLE_EQ(clone->GetDueTime(), 3.0);
        EXPECT_FALSE(clone->IsStarted());
        EXPECT_EQ(log->alive, 2);
    }
    EXPECT_EQ(log->alive, 0);
}

// Measures a value the test sets.
class ValueMonitor : public CTaskMonitorThreshold {
public:
    using CTaskMonitorThreshold::CTaskMonitorThreshold;
    // Both comparisons are strict, so a value equal to the threshold raises the flag in neither
    // mode, and an unknown mode gives false.
    bool Compare(double threshold, int mode) override {
        if (mode == kMonitorAbove) {
            return value > threshold;
        }
        if (mode == kMonitorBelow) {
            return value < threshold;
        }
        return false;
    }
    double value = 0.0;
};

// The monitor writes through a pointer to a local flag. With a threshold of 100 the value 150 sets
// it and 50 clears it again, so the flag follows the value in both directions and does not latch.
TEST_F(TaskClock, MonitorWritesItsFlagEveryStepUntilFinished) {
    bool above = false;
    int owner = 0;
    auto* monitor = new ValueMonitor(&controller, &owner, 100.0, &above, kMonitorAbove);
    EXPECT_EQ(monitor->GetOperation(), &owner);
    // A monitor yields no copy, so callers of Clone must be ready for null.
    EXPECT_EQ(monitor->Clone(), nullptr);
    controller.AddTask(monitor);
    monitor->value = 150.0;
    StepsOf(0.1, 1);
    EXPECT_TRUE(above);
    monitor->value = 50.0;
    StepsOf(0.1, 1);
    EXPECT_FALSE(above);
    monitor->Finish();
    // This value would set the flag if the monitor still ran, so a flag that stays false shows
    // that Finish stops the writing before the next step.
    monitor->value = 150.0;
    StepsOf(0.1, 1);
    EXPECT_FALSE(above);
    EXPECT_TRUE(controller.GetTasks().empty());
}

// A run takes one command off the radio whatever its type. The first run moves a command, the
// second destroys the plain one and leaves the queue at 1, the third moves the last, and the
// fourth finds nothing.
TEST(RetrieveCommandFromRadio, MovesOneControllerCommandPerRunAndDisposesAnythingElse) {
    FakeTrafficController controller("Habana_TWR");
    Corvex::CommsDevices::CCommsRadio radio(nullptr);
    int destroyed = 0;
    auto* first = new Corvex::Commands::IMessageCommand("first");
    auto* second = new Corvex::Commands::IMessageCommand("second");
    radio.QueueReceived(first);
    radio.QueueReceived(new zsim::test::PlainTrafficCommand("not for a controller", &destroyed));
    radio.QueueReceived(second);

    CTaskRetrieveCommandFromRadio poll(&controller, &radio);
    poll.Execute();
    EXPECT_TRUE(poll.IsDone());
    EXPECT_EQ(controller.QueuedCount(), 1u);
    // The task is done after one run, so each further poll needs a fresh clone, the same way a
    // recurring task uses its prototype.
    std::unique_ptr<ITask> again(poll.Clone());
    again->Execute();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(controller.QueuedCount(), 1u);
    again.reset(poll.Clone());
    again->Execute();
    EXPECT_EQ(controller.QueuedCount(), 2u);
    again.reset(poll.Clone());
    again->Execute();  // nothing left: done without effect
    EXPECT_TRUE(again->IsDone());

    // The controller handles one command per step, so two messages need two updates, and they come
    // out in the order the radio received them.
    controller.Update(0.1);
    controller.Update(0.2);
    EXPECT_EQ(controller.inbox.messages, (std::vector<std::string>{"first ", "second "}));
}

// The firing at 0.5 finds nothing and still sets the next one to 1.0, so the message received in
// between is not fetched at 0.9.
TEST_F(TaskClock, RecurringRadioPollFetchesAtItsFiringsOnlyWhetherOrNotAnEarlierOneFoundNothing) {
    Corvex::CommsDevices::CCommsRadio radio(nullptr);
    controller.AddTask(new CRecurringTask(
        &controller, new CTaskRetrieveCommandFromRadio(&controller, &radio), 0.5));
    StepTo(0.5);  // fires with nothing received: the next firing is still one interval on
    EXPECT_EQ(controller.QueuedCount(), 0u);
    radio.QueueReceived(new Corvex::Commands::IMessageCommand("late"));
    StepTo(0.9);
    EXPECT_EQ(controller.QueuedCount(), 0u);
    StepTo(1.0);
    // The command is still queued after the step that fetched it, because a step serves the queue
    // before it runs the tasks. The message is therefore delivered at 1.1.
    EXPECT_EQ(controller.QueuedCount(), 1u);
    EXPECT_EQ(controller.GetTasks().size(), 1u);
    StepTo(1.1);
    EXPECT_EQ(controller.inbox.messages, (std::vector<std::string>{"late "}));
}

// Reclaim destroys the batch from the previous call, then takes over the new one and empties the
// caller's vector. The live count goes 2, then 3 - 2 = 1, then 0.
TEST(TaskReclaimer, DestroysEachStepsTasksOneStepLaterAndTheRestWithItself) {
    auto log = std::make_shared<TaskLog>();
    FakeTrafficController controller("Habana_TWR");
    {
        CTaskReclaimer reclaimer;
        std::vector<ITask*> finished{new CountingTask(&controller, log),
                                     new CountingTask(&controller, log)};
        reclaimer.Reclaim(finished);
        EXPECT_TRUE(finished.empty());
        EXPECT_EQ(log->alive, 2);

        finished.push_back(new CountingTask(&controller, log));
        reclaimer.Reclaim(finished);
        EXPECT_EQ(log->alive, 1);
        // An empty batch still moves the grace period on, so the reclaimer has to be called on
        // every step and not just when tasks have finished.
        reclaimer.Reclaim(finished);  // an empty step
        EXPECT_EQ(log->alive, 0);

        finished.push_back(new CountingTask(&controller, log));
        reclaimer.Reclaim(finished);
        // This task is still in its grace period when the block ends, so the destructor must
        // destroy it.
        EXPECT_EQ(log->alive, 1);
    }
    EXPECT_EQ(log->alive, 0);
}

}  // namespace
