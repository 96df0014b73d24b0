// Destroys a controller's finished tasks after one step of grace.
#include "library/tasks/CTaskReclaimer.h"

namespace Corvex::Tasks {

namespace {
void DestroyAll(std::vector<ITask*>& tasks) {
    // Through the virtual destructor: a task made by the controller module is freed by its code.
    for (ITask* task : tasks) {
        delete task;
    }
    tasks.clear();
}
}  // namespace

CTaskReclaimer::~CTaskReclaimer() {
    DestroyAll(held);
}

void CTaskReclaimer::Reclaim(std::vector<ITask*>& finishedThisStep) {
    DestroyAll(held);
    held.swap(finishedThisStep);
}

std::vector<ITask*> CTaskReclaimer::TakeOut(const std::function<bool(ITask*)>& which) {
    std::vector<ITask*> taken;
    std::erase_if(held, [&](ITask* task) {
        if (task != nullptr && which(task)) {
            taken.push_back(task);
            return true;
        }
        return false;
    });
    return taken;
}

}  // namespace Corvex::Tasks
