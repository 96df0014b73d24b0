/*
 * Forwards each run to UpdateBaseList, which measures all bases from one reading of the vessel's
 * position, and marks itself done even without a controller.
 */
#include "mfd_module/mfd/CTaskUpdateBaseList.h"

#include "mfd_module/mfd/MFDController.h"

CTaskUpdateBaseList::CTaskUpdateBaseList(MFDController* controller)
    : IControllerTask(controller), mfdController(controller) {}

void CTaskUpdateBaseList::Execute() {
    if (mfdController) {
        mfdController->UpdateBaseList();
    }
    done = true;
}

Corvex::Tasks::ITask* CTaskUpdateBaseList::Clone() {
    return new CTaskUpdateBaseList(mfdController);
}
