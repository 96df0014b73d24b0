#pragma once

#include "library/tasks/IControllerTask.h"

class MFDController;

// Rebuilds the controller's ship list with fresh distances.
// Run through a recurring task of the controller; each run does its work once and is done.
class CTaskUpdateShipList final : public Corvex::Tasks::IControllerTask {
public:
    explicit CTaskUpdateShipList(MFDController* controller);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;

private:
    MFDController* mfdController;
};
