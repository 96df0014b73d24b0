// The idle scheduler on its own: nodes in a tree of plain components, poll timers that belong to
// nobody. What it must get right is whom it steps, when, and the timer it hands back on waking.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller_module/controllers/CIdleScheduler.h"
#include "library/interfaces/IComponent.h"
#include "library/tasks/CRecurringTask.h"

namespace {

using Corvex::Interfaces::IComponent;
using Corvex::Tasks::CRecurringTask;
using Corvex::TrafficController::CIdleScheduler;

// A component that lets its node step its children, as a traffic controller does, and counts its
// own steps.
struct Node : public IComponent {
    Node() = default;
    void AddComponent(IComponent* child) override {
        auto* sub = dynamic_cast<Node*>(child);
        scheduler.AddChild(child, sub != nullptr ? &sub->scheduler : nullptr, true);
    }
    void RemoveComponent(IComponent* child) override { scheduler.RemoveChild(child); }
    void Update(double simt) override {
        ++steps;
        scheduler.StepChildren(simt);
    }
    void Sleep() { scheduler.Sleep(&poll); }

    int steps = 0;
    CRecurringTask poll{nullptr, nullptr, 0.5};
    CIdleScheduler scheduler{this};
};

// A child that, when stepped, wakes another node.
struct Waker : public IComponent {
    explicit Waker(Node* other) : other(other) {}
    void Update(double) override { other->scheduler.Wake(); }
    Node* other;
};

TEST(IdleScheduler, HandsBackTheTimerThePollWouldHaveHadAfterUnevenSteps) {
    Node top;
    Node sleeper;
    top.AddComponent(&sleeper);
    sleeper.poll.SetNextTime(0.5);
    sleeper.Sleep();

    // What a poll stepped all along would do: fire at the first step at or after its time, then
    // one interval after that step.
    double expected = 0.5;
    double t = 0.0;
    const double steps[] = {0.07, 0.31, 0.13, 0.02, 0.45, 0.6, 0.05};
    for (int i = 0; i < 40; ++i) {
        t += steps[i % 7];
        top.Update(t);
        if (t >= expected) {
            expected = t + 0.5;
        }
    }
    EXPECT_EQ(sleeper.steps, 0);
    EXPECT_EQ(top.scheduler.GetSleeperCount(), 1u);
    sleeper.scheduler.Wake();
    EXPECT_DOUBLE_EQ(sleeper.poll.GetNextTime(), expected);
    EXPECT_EQ(top.scheduler.GetSleeperCount(), 0u);
    top.Update(t + 0.01);
    EXPECT_EQ(sleeper.steps, 1);
}

TEST(IdleScheduler, ASleepingNodeIsSteppedOnlyWhileAChildBelowItIsAwake) {
    Node top;
    Node middle;
    Node leaf;
    top.AddComponent(&middle);
    middle.AddComponent(&leaf);

    middle.Sleep();
    top.Update(0.1);
    EXPECT_EQ(middle.steps, 1);  // for the leaf's sake
    EXPECT_EQ(leaf.steps, 1);

    leaf.Sleep();
    top.Update(0.2);
    EXPECT_EQ(middle.steps, 1);
    EXPECT_EQ(leaf.steps, 1);
    EXPECT_EQ(top.scheduler.GetSleeperCount(), 2u);  // the top keeps every timer of its tree

    leaf.scheduler.Wake();
    top.Update(0.3);
    EXPECT_EQ(middle.steps, 2);
    EXPECT_EQ(leaf.steps, 2);
    EXPECT_TRUE(middle.scheduler.IsAsleep());
}

TEST(IdleScheduler, AChildWokenByAnEarlierSiblingIsSteppedInTheSamePass) {
    Node top;
    Node sleeper;
    Waker waker(&sleeper);
    top.AddComponent(&waker);
    top.AddComponent(&sleeper);
    sleeper.Sleep();
    top.Update(0.1);
    EXPECT_EQ(sleeper.steps, 1);
}

TEST(IdleScheduler, RemovingOrDestroyingAChildAmongManyKeepsTheOthersInTheirSlots) {
    // More children than one word of step bits, so the bits are laid out again across words.
    Node top;
    std::vector<std::unique_ptr<Node>> children;
    for (int i = 0; i < 70; ++i) {
        children.push_back(std::make_unique<Node>());
        top.AddComponent(children.back().get());
        children.back()->Sleep();
    }
    EXPECT_EQ(top.scheduler.GetSleeperCount(), 70u);

    top.RemoveComponent(children[3].get());  // woken, its timer back in its poll
    EXPECT_FALSE(children[3]->scheduler.IsAsleep());
    children[40].reset();  // a destroyed node leaves its parent by itself
    EXPECT_EQ(top.scheduler.GetSleeperCount(), 68u);

    children[66]->scheduler.Wake();
    children[5]->scheduler.Wake();
    top.Update(0.1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] != nullptr) {
            EXPECT_EQ(children[i]->steps, i == 5 || i == 66 ? 1 : 0) << "child " << i;
        }
    }
}

}  // namespace
