#include "library/tasks/CRecurringTask.h"

namespace Corvex::Tasks {

namespace {
double TimeOf(Corvex::Interfaces::IController* controller) {
    return controller != nullptr ? controller->GetSimTime() : 0.0;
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
      prototype(prototype) {}

CRecurringTask::~CRecurringTask() {
    delete prototype;
}

void CRecurringTask::Execute() {
    if (controller == nullptr) {
        return;
    }
    double now = controller->GetSimTime();
    if (now >= nextTime) {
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
