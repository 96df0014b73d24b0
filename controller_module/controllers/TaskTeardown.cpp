/*
 * Sorts a task by its dynamic type into the phase in which DestroyTasksInOrder deletes it.
 */
#include "controller_module/controllers/TaskTeardown.h"

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/tasks/CWaitTask.h"

namespace Corvex::TrafficController {

int TeardownPhase(const Corvex::Tasks::ITask* task) {
    if (dynamic_cast<const Corvex::Tasks::CMainTrafficControlTask*>(task) != nullptr ||
        dynamic_cast<const Corvex::Tasks::CWaitTask*>(task) != nullptr) {
        return 0;
    }
    // A null pointer fails every cast and yields 1; the template tests for null before it asks.
    return dynamic_cast<const Corvex::Tasks::CVesselOperation*>(task) != nullptr ? 2 : 1;
}

}  // namespace Corvex::TrafficController
