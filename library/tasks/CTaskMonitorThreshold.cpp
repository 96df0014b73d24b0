// The threshold monitor: writing its owner's flag each step until it is finished.
#include "library/tasks/CTaskMonitorThreshold.h"

namespace Corvex::Tasks {

CTaskMonitorThreshold::CTaskMonitorThreshold(Corvex::Interfaces::IController* controller,
                                             void* owner, double threshold, bool* result, int mode)
    : IControllerTask(controller), threshold(threshold), result(result), mode(mode) {
    operation = owner;
}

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
