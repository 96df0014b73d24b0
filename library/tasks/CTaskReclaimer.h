// Destroys a controller's finished tasks after one step of grace.
#pragma once

#include <functional>
#include <vector>

#include "library/tasks/ITask.h"

namespace Corvex::Tasks {

// Destroys a controller's finished tasks one step after the controller dropped them, the grace
// a waiting task needs to read the done flag of the task it started. A controller ends each step
// with ExecuteTasks(finished) and then Reclaim(finished).
class CTaskReclaimer {
public:
    CTaskReclaimer() = default;
    CTaskReclaimer(const CTaskReclaimer&) = delete;
    CTaskReclaimer& operator=(const CTaskReclaimer&) = delete;
    ~CTaskReclaimer();  // destroys whatever it still holds

    // Destroys the tasks handed over by the previous call and keeps these until the next one.
    // Takes the tasks out of `finishedThisStep`, which is left empty for the next step; the two
    // buffers swap, so a steady run allocates nothing.
    void Reclaim(std::vector<ITask*>& finishedThisStep);

    std::size_t GetHeldCount() const { return held.size(); }
    const std::vector<ITask*>& GetHeld() const { return held; }
    // Hands back, without destroying them, the held tasks that `which` picks (the owner destroys
    // them itself, in an order of its choosing).
    std::vector<ITask*> TakeOut(const std::function<bool(ITask*)>& which);
    // Moves the tasks of `from` that `which` picks to the end of `into`, in their order; nulls
    // stay.
    static void MoveOut(std::vector<ITask*>& from, const std::function<bool(ITask*)>& which,
                        std::vector<ITask*>& into);

private:
    std::vector<ITask*> held;
};

}  // namespace Corvex::Tasks
