// The recurring task: firing times and the copies of its prototype.
#include "library/tasks/CRecurringTask.h"

#include <typeinfo>

#include "library/tasks/CTaskRetrieveCommandFromRadio.h"

namespace Corvex::Tasks {

namespace {
double TimeOf(Corvex::Interfaces::IController* controller) {
    return controller != nullptr ? controller->GetSimTime() : 0.0;
}

CTaskRetrieveCommandFromRadio* AsPoll(IControllerTask* prototype) {
    if (prototype == nullptr || typeid(*prototype) != typeid(CTaskRetrieveCommandFromRadio)) {
        return nullptr;
    }
    return static_cast<CTaskRetrieveCommandFromRadio*>(prototype);
}
}  // namespace

IControllerTask* CloneControllerTask(IControllerTask* task) {
    if (task == nullptr) {
        return nullptr;
    }
    ITask* clone = task->Clone();
    auto* copy = dynamic_cast<IControllerTask*>(clone);
    if (copy == nullptr) {
        delete clone;
    }
    return copy;
}

CRecurringTask::CRecurringTask(Corvex::Interfaces::IController* controller,
                               IControllerTask* prototype, double interval)
    : IControllerTask(controller),
      interval(interval),
      nextTime(TimeOf(controller) + interval),
      prototype(prototype),
      poll(AsPoll(prototype)) {}

CRecurringTask::~CRecurringTask() {
    delete prototype;
}

void CRecurringTask::Execute() {
    if (controller == nullptr) {
        return;
    }
    double now = controller->GetSimTime();
    if (now >= nextTime) {
        // A radio poll with nothing received would be appended, run at the end of this pass, do
        // nothing but mark itself done and die in the reclaimer: no copy is made then. The check
        // is as good now as at the end of the pass, because a radio's received queue grows only
        // in its own Process, which its owner runs with its children before its tasks.
        if (poll != nullptr && !poll->HasWork()) {
            nextTime = now + interval;
            return;
        }
        if (ITask* copy = prototype != nullptr ? prototype->Clone() : nullptr) {
            controller->AddTask(copy);
        }
        nextTime = now + interval;
    }
}

ITask* CRecurringTask::Clone() {
    return new CRecurringTask(controller, CloneControllerTask(prototype), interval);
}

}  // namespace Corvex::Tasks
