// Lets idle traffic controllers sleep: nearly every controller of a large configuration has nobody
// to talk to, and stepping it would only advance its radio poll's timer.
//
// Every traffic controller holds one scheduler node, which steps the controller's children for it.
// The nodes of one controller tree are linked like the tree itself. A controller whose step was
// idle calls Sleep: its parent's node stops stepping it, and the topmost node of the tree keeps the
// sleeper's poll timer, in order of next firing, advancing those that fall due exactly as their
// polls would have. Wake hands the timer back to the poll, and from then on the controller is
// stepped again from its own place in the tree, so what is sent, when and to whom is the same as
// if it had been stepped all along. A node with awake children is still stepped for their sake;
// its controller skips its own part while it sleeps.
//
// Who wakes a sleeper: its radio being handed a transmission, to send or received
// (CTrafficControllerRadio), a task handed to its controller, any change of the tree around it.
//
// The node owns nothing: neither the children it steps nor the poll whose timer it keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Corvex::Interfaces {
class IComponent;
}

namespace Corvex::Tasks {
class CRecurringTask;
}

namespace Corvex::TrafficController {

class CIdleScheduler {
public:
    // `owner` is the component whose children this node steps (a traffic controller); the parent
    // node drops it from its composite through RemoveComponent when the node detaches.
    explicit CIdleScheduler(Corvex::Interfaces::IComponent* owner) : owner(owner) {}
    // Detaches from the tree first (see Detach).
    ~CIdleScheduler();
    CIdleScheduler(const CIdleScheduler&) = delete;
    CIdleScheduler& operator=(const CIdleScheduler&) = delete;

    // A child appended to the owner's composite, stepped from the next StepChildren on. `node` is
    // the child's own node when the child is a sleeping-capable controller not listed elsewhere
    // (otherwise it is stepped every step); `keepsAwake` is false only for the owner's own radio,
    // which never keeps the owner's parent stepping.
    void AddChild(Corvex::Interfaces::IComponent* child, CIdleScheduler* node, bool keepsAwake);
    // Removes the child's slot; a child node is woken first, with its whole subtree.
    void RemoveChild(Corvex::Interfaces::IComponent* child);

    // The owner's children in slot order, each with its node (null for a child stepped every step).
    template <typename Visit>
    void ForEachChild(Visit&& visit) const {
        for (const Slot& slot : slots) {
            visit(slot.component, slot.node);
        }
    }
    // The parent's node, or null at the top of a tree.
    CIdleScheduler* GetParent() const { return upper; }

    // At the top of a tree: first advances the sleepers' timers that fall due at `simt`. Then
    // updates every child that is awake or has awake children, in slot order. A child woken by an
    // earlier sibling in this pass, or added during it, is still stepped in it.
    void StepChildren(double simt);

    // Puts the owner to sleep with the timer of `poll`, kept from now on by the top of the tree.
    void Sleep(Corvex::Tasks::CRecurringTask* poll);
    // Hands the kept timer back to the poll; the owner's next step is a full one.
    void Wake();
    // Wakes this node and its subtree, has the parent drop the owner (RemoveComponent on the
    // parent's owner) and lets go of the children's nodes: for an owner that is going away.
    void Detach();

    bool IsAsleep() const { return asleep; }
    // Number of sleepers whose timers this node keeps (non-zero only at a tree's top).
    std::size_t GetSleeperCount() const;

private:
    struct Slot {
        Corvex::Interfaces::IComponent* component;
        CIdleScheduler* node;
        bool keepsAwake;
        bool stepped;  // stepped each step: not a sleeping subtree
    };
    struct Timer {
        double nextTime;
        CIdleScheduler* sleeper;
    };
    // The sleepers whose polls have one interval, in order of their next firing. A timer that
    // fires at t moves to t + interval, which no other timer of the queue exceeds (each was set
    // to an earlier firing plus the same interval), so it goes to the back and the queue stays in
    // order: a step looks only at the timers that fire in it.
    struct Queue {
        double interval;
        std::deque<Timer> timers;
    };

    void MarkStepped(std::size_t slot, bool stepped);
    void AdvanceSleepers(double simt);
    bool NeedsStep() const { return !asleep || wakefulChildren > 0; }
    // Carries a change of NeedsStep up to the parents' slots.
    void PropagateNeed();
    void WakeSubtree();
    CIdleScheduler* Top();

    Corvex::Interfaces::IComponent* owner;
    std::vector<Slot> slots;
    std::vector<std::uint64_t> steppedSlots;  // bit i: slots[i].stepped, so sleepers cost nothing
    CIdleScheduler* upper = nullptr;
    std::size_t slotInUpper = 0;
    int wakefulChildren = 0;  // stepped slots that keep this node awake
    bool asleep = false;
    Corvex::Tasks::CRecurringTask* poll = nullptr;  // while asleep: whose timer the top keeps
    // At the top of a tree: every sleeper below, itself included, one queue per poll interval.
    std::vector<Queue> sleepers;
};

}  // namespace Corvex::TrafficController
