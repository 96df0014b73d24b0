#include "controller_module/controllers/CFinishedTasks.h"

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CVesselOperation.h"

namespace Corvex::TrafficController {

using Corvex::Tasks::ITask;

void CFinishedTasks::Add(ITask* task) {
    if (task != nullptr) {
        finished.push_back(task);
    }
}

void CFinishedTasks::AppendAll(std::vector<ITask*>& into) const {
    into.insert(into.end(), reclaimer.GetHeld().begin(), reclaimer.GetHeld().end());
    into.insert(into.end(), finished.begin(), finished.end());
}

std::vector<ITask*> CFinishedTasks::TakeOut(const std::function<bool(ITask*)>& which) {
    std::vector<ITask*> taken = reclaimer.TakeOut(which);
    Corvex::Tasks::CTaskReclaimer::MoveOut(finished, which, taken);
    return taken;
}

void CFinishedTasks::EndStep() {
    KeepFinishedMainTasks();
    reclaimer.Reclaim(finished);
}

void CFinishedTasks::KeepFinishedMainTasks() {
    // A finished procedure that no later task replaced still has its say in the vessel's command
    // list: after touchdown the landing's NAV and COM commands stay on offer, whatever the state,
    // until the next request takes over.
    std::erase_if(finished, [](ITask* task) {
        auto* procedure = dynamic_cast<Corvex::Tasks::CMainTrafficControlTask*>(task);
        Corvex::Tasks::CVesselOperation* record =
            procedure != nullptr ? procedure->GetVesselOperation() : nullptr;
        if (record == nullptr || record->GetMainTask() != procedure) {
            return false;
        }
        record->KeepFinishedMainTask(procedure);
        return true;
    });
}

void CFinishedTasks::DestroyAll() {
    // An empty hand-over destroys what the reclaimer holds and leaves it holding nothing.
    std::vector<ITask*> none;
    reclaimer.Reclaim(none);
    // Swapped out first: a task that hands another one over while it dies must not touch the
    // vector being walked.
    std::vector<ITask*> last;
    last.swap(finished);
    for (ITask* task : last) {
        delete task;
    }
}

}  // namespace Corvex::TrafficController
