// The tasks a traffic controller has dropped from its list, kept until they may be destroyed.
//
// Timing: a task that became done leaves the list at the end of the step and dies at the end of
// the controller's next step, not at once: a waiting task still reads the done flag of the task
// it started during that step (CWaitTask.h). A finished procedure that is still its vessel
// record's main task goes to the record instead, which keeps it until a later main task replaces
// it and then hands it back here (Add).
//
// Ownership: every task handed over here, until it is destroyed or taken out again.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "library/tasks/CTaskReclaimer.h"

namespace Corvex::TrafficController {

class CFinishedTasks {
public:
    CFinishedTasks() = default;
    CFinishedTasks(const CFinishedTasks&) = delete;
    CFinishedTasks& operator=(const CFinishedTasks&) = delete;
    ~CFinishedTasks() { DestroyAll(); }

    // Where the controller's task pass puts the tasks that became done in this step.
    std::vector<Corvex::Tasks::ITask*>& ThisStep() { return finished; }
    // A task the controller no longer runs, destroyed at the end of the next step. Null is
    // ignored.
    void Add(Corvex::Tasks::ITask* task);
    // The end of the controller's step: this step's finished main tasks go to their records, the
    // previous step's tasks die, this step's are held for one step.
    void EndStep();

    // The tasks in their grace step (handed over before the last EndStep).
    std::size_t GetHeldCount() const { return reclaimer.GetHeldCount(); }
    const std::vector<Corvex::Tasks::ITask*>& GetHeld() const { return reclaimer.GetHeld(); }
    // Every task here: those in their grace step and those handed over since the last EndStep.
    void AppendAll(std::vector<Corvex::Tasks::ITask*>& into) const;
    // Hands back, without destroying them, the tasks here that `which` picks.
    std::vector<Corvex::Tasks::ITask*> TakeOut(
        const std::function<bool(Corvex::Tasks::ITask*)>& which);
    // Destroys everything at once, the tasks in their grace step first (the owner's teardown).
    void DestroyAll();

private:
    // Takes out of `finished` every procedure that is still its record's main task and hands it
    // to the record, which keeps it.
    void KeepFinishedMainTasks();

    std::vector<Corvex::Tasks::ITask*> finished;  // reused every step
    Corvex::Tasks::CTaskReclaimer reclaimer;
};

}  // namespace Corvex::TrafficController
