// Destroying tasks of a traffic controller together (the controller's own teardown, a deleted
// vessel's tasks): which tasks must go along with the ones that go, and the order in which no task
// outlives what it still refers to when it dies.
//
// A task watches the tasks it reads or writes through: the task it works for (its operation: a
// procedure's vessel record, a monitor's owner, whose flag it writes), and a waiting task the task
// it starts (whose done flag it reads in the next step; until then it owns that task and so also
// watches what that one watches). A watcher never outlives what it watches: it is torn down with
// it, wherever either is held (CTrafficController::HeldTasks).
//
// Procedures hand back their vessel record's main-task slot when they die, and a waiting task
// that has not started its task yet owns it and takes it along; monitors report to a record or
// procedure. So procedures and waiting tasks die first, then everything else but the records,
// in list order, and the records last, taking their states and command lists along.
#pragma once

#include <unordered_set>
#include <vector>

#include "library/tasks/ITask.h"

namespace Corvex::TrafficController {

// Adds to `doomed` every task of `held` that watches a task in `doomed`, and the watchers of
// those, until no more are found. Only compared with, never read: `doomed` may name tasks that
// are gone already (a started waiting task may outlive its task by its own grace step).
void AddWatchers(const std::vector<Corvex::Tasks::ITask*>& held,
                 std::unordered_set<const void*>& doomed);

// 0 for procedures and waiting tasks, 1 for any other task but a record, 2 for a record.
int TeardownPhase(const Corvex::Tasks::ITask* task);

// Destroys every task in `tasks` (a list or vector of ITask*), leaving null in each place; nulls
// are passed over.
template <typename Tasks>
void DestroyTasksInOrder(Tasks& tasks) {
    for (int phase = 0; phase <= 2; ++phase) {
        for (Corvex::Tasks::ITask*& task : tasks) {
            if (task != nullptr && TeardownPhase(task) == phase) {
                delete task;
                task = nullptr;
            }
        }
    }
}

}  // namespace Corvex::TrafficController
