// The waiting task: the delay, the start, and mirroring the started task's done flag.
#include "library/tasks/CWaitTask.h"

#include "library/tasks/CRecurringTask.h"

namespace Corvex::Tasks {

CWaitTask::CWaitTask(Corvex::Interfaces::IController* controller, IControllerTask* task,
                     double delay)
    : IControllerTask(controller),
      delay(delay),
      dueTime((controller != nullptr ? controller->GetSimTime() : 0.0) + delay),
      started(false),
      task(task) {}

CWaitTask::~CWaitTask() {
    if (!started) {
        delete task;
    }
}

void CWaitTask::Execute() {
    if (!started) {
        if (controller != nullptr && controller->GetSimTime() >= dueTime) {
            controller->AddTask(task);
            started = true;
        }
        return;
    }
    // Read one step after the task was started at the earliest; a task that finished in the
    // previous step has been dropped by the controller but not yet destroyed.
    done = task == nullptr || task->IsDone();
}

ITask* CWaitTask::Clone() {
    return new CWaitTask(controller, CloneControllerTask(task), delay);
}

}  // namespace Corvex::Tasks
