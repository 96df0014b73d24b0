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
    MoveOut(held, which, taken);
    return taken;
}

void CTaskReclaimer::MoveOut(std::vector<ITask*>& from, const std::function<bool(ITask*)>& which,
                             std::vector<ITask*>& into) {
    std::erase_if(from, [&](ITask* task) {
        if (task != nullptr && which(task)) {
            into.push_back(task);
            return true;
        }
        return false;
    });
}

}  // namespace Corvex::Tasks
