#pragma once

#include "library/tasks/IControllerTask.h"

class MFDController;

// Refreshes the controller's base list (rebuilt when the surface reference changed).
// Run through a recurring task of the controller; each run does its work once and is done.
class CTaskUpdateBaseList final : public Corvex::Tasks::IControllerTask {
public:
    explicit CTaskUpdateBaseList(MFDController* controller);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;

private:
    MFDController* mfdController;
};
