#include "controller_module/controllers/TaskTeardown.h"

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/tasks/CWaitTask.h"

namespace Corvex::TrafficController {

namespace {

// Whether `task` watches a task in `doomed`.
bool WatchesAny(const Corvex::Tasks::ITask* task, const std::unordered_set<const void*>& doomed) {
    if (task == nullptr) {
        return false;
    }
    if (task->GetOperation() != nullptr && doomed.count(task->GetOperation()) != 0) {
        return true;
    }
    const auto* wait = dynamic_cast<const Corvex::Tasks::CWaitTask*>(task);
    if (wait == nullptr || wait->GetTask() == nullptr) {
        return false;
    }
    if (doomed.count(wait->GetTask()) != 0) {
        return true;
    }
    // Not started yet, it owns its task, which is alive and dies with it; once started, the task
    // is held on its own (or gone) and is looked at there.
    return !wait->IsStarted() && WatchesAny(wait->GetTask(), doomed);
}

}  // namespace

void AddWatchers(const std::vector<Corvex::Tasks::ITask*>& held,
                 std::unordered_set<const void*>& doomed) {
    // Chains are short (a monitor of a procedure of a record, a waiting task of a procedure), so
    // passing over the list again until nothing is added costs little.
    for (bool added = true; added;) {
        added = false;
        for (Corvex::Tasks::ITask* task : held) {
            if (doomed.count(task) == 0 && WatchesAny(task, doomed)) {
                doomed.insert(task);
                added = true;
            }
        }
    }
}

int TeardownPhase(const Corvex::Tasks::ITask* task) {
    if (dynamic_cast<const Corvex::Tasks::CMainTrafficControlTask*>(task) != nullptr ||
        dynamic_cast<const Corvex::Tasks::CWaitTask*>(task) != nullptr) {
        return 0;
    }
    // A null pointer fails every cast and yields 1; the template tests for null before it asks.
    return dynamic_cast<const Corvex::Tasks::CVesselOperation*>(task) != nullptr ? 2 : 1;
}

}  // namespace Corvex::TrafficController
