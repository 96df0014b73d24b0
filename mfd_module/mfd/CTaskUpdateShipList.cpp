/*
 * Forwards each run to UpdateShipList, which leaves out the controller's own vessel and reuses its
 * entry array, and marks itself done even without a controller.
 */
#include "mfd_module/mfd/CTaskUpdateShipList.h"

#include "mfd_module/mfd/MFDController.h"

CTaskUpdateShipList::CTaskUpdateShipList(MFDController* controller)
    : IControllerTask(controller), mfdController(controller) {}

void CTaskUpdateShipList::Execute() {
    if (mfdController) {
        mfdController->UpdateShipList();
    }
    done = true;
}

Corvex::Tasks::ITask* CTaskUpdateShipList::Clone() {
    return new CTaskUpdateShipList(mfdController);
}
