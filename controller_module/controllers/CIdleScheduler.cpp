#include "controller_module/controllers/CIdleScheduler.h"

#include <algorithm>
#include <bit>

#include "library/interfaces/IComponent.h"
#include "library/tasks/CRecurringTask.h"

namespace Corvex::TrafficController {

CIdleScheduler::~CIdleScheduler() {
    Detach();
}

void CIdleScheduler::AddChild(Corvex::Interfaces::IComponent* child, CIdleScheduler* node,
                              bool keepsAwake) {
    if (child == nullptr) {
        return;
    }
    if (node != nullptr && (node->upper != nullptr || node == this)) {
        node = nullptr;  // listed somewhere already: this entry is simply stepped every step
    }
    if (node != nullptr) {
        // Its sleepers were kept by itself as a tree's top; from now on this tree's top keeps them.
        node->WakeSubtree();
    }
    slots.push_back({child, node, keepsAwake, false});
    MarkStepped(slots.size() - 1, true);
    if (node != nullptr) {
        node->upper = this;
        node->slotInUpper = slots.size() - 1;
    }
    if (keepsAwake) {
        ++wakefulChildren;
        PropagateNeed();
    }
}

void CIdleScheduler::RemoveChild(Corvex::Interfaces::IComponent* child) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].component != child) {
            continue;
        }
        if (slots[i].node != nullptr) {
            // Woken while still attached, so its sleepers leave the list of this tree's top.
            slots[i].node->WakeSubtree();
        }
        const Slot slot = slots[i];
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        // The slots after it move up by one: their indices and bits are laid out again.
        steppedSlots.assign((slots.size() + 63) / 64, 0);
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (slots[j].node != nullptr) {
                slots[j].node->slotInUpper = j;
            }
            if (slots[j].stepped) {
                steppedSlots[j / 64] |= std::uint64_t{1} << (j % 64);
            }
        }
        if (slot.node != nullptr) {
            slot.node->upper = nullptr;
        }
        if (slot.keepsAwake && slot.stepped) {
            --wakefulChildren;
        }
        break;
    }
    PropagateNeed();
}

void CIdleScheduler::MarkStepped(std::size_t slot, bool stepped) {
    if (slots[slot].stepped == stepped) {
        return;
    }
    slots[slot].stepped = stepped;
    if (steppedSlots.size() <= slot / 64) {
        steppedSlots.resize(slot / 64 + 1, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (stepped) {
        steppedSlots[slot / 64] |= bit;
    } else {
        steppedSlots[slot / 64] &= ~bit;
    }
}

void CIdleScheduler::StepChildren(double simt) {
    if (upper == nullptr) {
        AdvanceSleepers(simt);
    }
    // In slot order, over the set bits only. The word is read again after every child, so a
    // child woken by an earlier sibling in this pass is still stepped in it (as is a child added
    // during the pass, as in every composite).
    for (std::size_t word = 0; word < steppedSlots.size(); ++word) {
        std::uint64_t pending = ~std::uint64_t{0};
        while (std::uint64_t bits = steppedSlots[word] & pending) {
            const int bit = std::countr_zero(bits);
            pending = bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
            slots[word * 64 + static_cast<std::size_t>(bit)].component->Update(simt);
        }
    }
}

void CIdleScheduler::AdvanceSleepers(double simt) {
    // The same test and sum a sleeper's poll makes in its step, so the timer it gets back on
    // waking is the one it would have had.
    for (Queue& queue : sleepers) {
        std::deque<Timer>& timers = queue.timers;
        while (!timers.empty() && simt >= timers.front().nextTime) {
            Timer fired = timers.front();
            timers.pop_front();
            fired.nextTime = simt + queue.interval;
            timers.push_back(fired);
        }
    }
}

void CIdleScheduler::Sleep(Corvex::Tasks::CRecurringTask* timerOf) {
    if (asleep || timerOf == nullptr) {
        return;
    }
    std::vector<Queue>& queues = Top()->sleepers;
    const double interval = timerOf->GetInterval();
    auto queue = std::find_if(queues.begin(), queues.end(),
                              [interval](const Queue& q) { return q.interval == interval; });
    if (queue == queues.end()) {
        queue = queues.insert(queues.end(), Queue{interval, {}});
    }
    const Timer timer{timerOf->GetNextTime(), this};
    auto at =
        std::upper_bound(queue->timers.begin(), queue->timers.end(), timer,
                         [](const Timer& a, const Timer& b) { return a.nextTime < b.nextTime; });
    queue->timers.insert(at, timer);
    poll = timerOf;
    asleep = true;
    PropagateNeed();
}

void CIdleScheduler::Wake() {
    if (!asleep) {
        return;
    }
    for (Queue& queue : Top()->sleepers) {
        if (queue.interval != poll->GetInterval()) {
            continue;
        }
        auto timer = std::find_if(queue.timers.begin(), queue.timers.end(),
                                  [this](const Timer& t) { return t.sleeper == this; });
        if (timer != queue.timers.end()) {
            poll->SetNextTime(timer->nextTime);
            queue.timers.erase(timer);
        }
        break;
    }
    poll = nullptr;
    asleep = false;
    PropagateNeed();
}

void CIdleScheduler::Detach() {
    WakeSubtree();
    if (upper != nullptr) {
        CIdleScheduler* above = upper;
        if (above->owner != nullptr) {
            above->owner->RemoveComponent(owner);  // the parent's slot goes with it
        }
        if (upper != nullptr) {
            above->RemoveChild(owner);
        }
    }
    for (Slot& slot : slots) {
        if (slot.node != nullptr) {
            slot.node->upper = nullptr;
        }
    }
    slots.clear();
    steppedSlots.clear();
    wakefulChildren = 0;
}

std::size_t CIdleScheduler::GetSleeperCount() const {
    std::size_t count = 0;
    for (const Queue& queue : sleepers) {
        count += queue.timers.size();
    }
    return count;
}

void CIdleScheduler::WakeSubtree() {
    Wake();
    for (Slot& slot : slots) {
        if (slot.node != nullptr) {
            slot.node->WakeSubtree();
        }
    }
}

void CIdleScheduler::PropagateNeed() {
    for (CIdleScheduler* c = this; c->upper != nullptr; c = c->upper) {
        const bool need = c->NeedsStep();
        if (c->upper->slots[c->slotInUpper].stepped == need) {
            return;
        }
        c->upper->MarkStepped(c->slotInUpper, need);
        c->upper->wakefulChildren += need ? 1 : -1;
    }
}

CIdleScheduler* CIdleScheduler::Top() {
    CIdleScheduler* top = this;
    while (top->upper != nullptr) {
        top = top->upper;
    }
    return top;
}

}  // namespace Corvex::TrafficController
