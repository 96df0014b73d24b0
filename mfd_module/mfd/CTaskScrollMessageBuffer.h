#pragma once

#include "library/tasks/IControllerTask.h"

class MFDController;

// Pushes a blank line into the controller's message buffer, so old messages scroll away.
// Run through a recurring task of the controller; each run does its work once and is done.
class CTaskScrollMessageBuffer final : public Corvex::Tasks::IControllerTask {
public:
    explicit CTaskScrollMessageBuffer(MFDController* controller);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;

private:
    MFDController* mfdController;
};
