// The threshold monitor: writing its owner's flag each step until it is finished.
#include "library/tasks/CTaskMonitorThreshold.h"

namespace Corvex::Tasks {

CTaskMonitorThreshold::CTaskMonitorThreshold(Corvex::Interfaces::IController* controller,
                                             void* owner, double threshold, bool* result, int mode)
    : IControllerTask(controller), threshold(threshold), result(result), mode(mode) {
    operation = owner;
}

// Polled every step rather than scheduled from the margin to the threshold: a schedule is exact
// only with a bound on how far the measured value can move in a step, and the host bounds no
// vessel's speed (a scenario, another module setting a state or a time acceleration moves a
// vessel any distance in one step). A bound kept up from the vessel's position every step would
// need that position every step, which is what the poll reads, from the step's shared snapshot.
void CTaskMonitorThreshold::Execute() {
    // A finished monitor stays in the list until the end of the step; its owner may already
    // have let go of the flag.
    if (done || result == nullptr) {
        return;
    }
    *result = Compare(threshold, mode);
}

ITask* CTaskMonitorThreshold::Clone() {
    return nullptr;
}

}  // namespace Corvex::Tasks
