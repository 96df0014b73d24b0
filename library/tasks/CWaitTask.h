// The task that starts another task after a delay of simulation time.
#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::Tasks {

// Starts a task after a delay: once the controller's time reaches the due time it adds the task
// to the controller (it runs in the same step), and from the next step on it mirrors the task's
// done flag. It is therefore done in the step after its task is; the controller's reclaimer
// keeps the finished task alive for exactly that step.
class CWaitTask : public IControllerTask {
public:
    // Owns `task` until it starts it; from then on the controller does.
    CWaitTask(Corvex::Interfaces::IController* controller, IControllerTask* task, double delay);
    ~CWaitTask() override;

    void Execute() override;
    // Same controller, a copy of the task, the same delay counted from now, not started.
    ITask* Clone() override;

    bool IsStarted() const { return started; }
    double GetDueTime() const { return dueTime; }
    // The task it starts (or started), which it owns only until then.
    IControllerTask* GetTask() const { return task; }

protected:
    double delay;
    double dueTime;
    bool started;
    IControllerTask* task;
};

}  // namespace Corvex::Tasks
