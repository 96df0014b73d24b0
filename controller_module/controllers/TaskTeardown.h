// Destroying tasks of a traffic controller together (the controller's own teardown, a deleted
// vessel's tasks) in an order in which no task outlives what it still refers to when it dies.
//
// Procedures hand back their vessel record's main-task slot when they die, and a waiting task
// that has not started its task yet owns it and takes it along; monitors report to a record or
// procedure. So procedures and waiting tasks die first, then everything else but the records,
// in list order, and the records last, taking their states and command lists along.
#pragma once

#include "library/tasks/ITask.h"

namespace Corvex::TrafficController {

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
