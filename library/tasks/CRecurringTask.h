// The task that repeats a job at a fixed interval of simulation time.
#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::Tasks {

class CTaskRetrieveCommandFromRadio;

// Repeats a job: every `interval` seconds of its controller's time it hands the controller a
// fresh copy of its prototype, which runs in the same step because it is appended during the
// controller's pass over its tasks. Fires at most once per step; a late step does not catch up,
// and the next firing is measured from the step that fired. Never done.
class CRecurringTask : public IControllerTask {
public:
    // Takes ownership of `prototype`.
    CRecurringTask(Corvex::Interfaces::IController* controller, IControllerTask* prototype,
                   double interval);
    ~CRecurringTask() override;

    void Execute() override;
    // Same controller, a copy of the prototype, the same interval, first firing one interval
    // from now.
    ITask* Clone() override;

    double GetInterval() const { return interval; }
    double GetNextTime() const { return nextTime; }
    // For an owner that keeps the timer elsewhere while it does not step, and hands it back.
    void SetNextTime(double time) { nextTime = time; }

protected:
    double interval;
    double nextTime;
    IControllerTask* prototype;
    // The prototype when it is exactly a radio poll (never a subclass, whose Execute may do more),
    // found once at construction; null otherwise.
    CTaskRetrieveCommandFromRadio* poll;
};

// Clone of a controller task as a controller task; null (and nothing leaked) if the clone is
// not one, or the task cannot be copied.
IControllerTask* CloneControllerTask(IControllerTask* task);

}  // namespace Corvex::Tasks
