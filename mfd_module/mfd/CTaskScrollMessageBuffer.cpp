#include "mfd_module/mfd/CTaskScrollMessageBuffer.h"

#include "mfd_module/mfd/MFDController.h"

CTaskScrollMessageBuffer::CTaskScrollMessageBuffer(MFDController* controller)
    : IControllerTask(controller), mfdController(controller) {}

void CTaskScrollMessageBuffer::Execute() {
    if (mfdController) {
        // One blank line per run: the annotation shows the newest five lines, so a message
        // scrolls out of it about 25 s after it came in.
        mfdController->AddMessage(" ");
    }
    done = true;
}

Corvex::Tasks::ITask* CTaskScrollMessageBuffer::Clone() {
    return new CTaskScrollMessageBuffer(mfdController);
}
