// The base of tasks that one controller runs on its own clock.
#pragma once

#include "library/interfaces/IController.h"
#include "library/tasks/ITask.h"

namespace Corvex::Tasks {

// A task run by one controller; the controller's simulation time is the task's clock.
class IControllerTask : public ITask {
public:
    explicit IControllerTask(Corvex::Interfaces::IController* controller)
        : controller(controller) {}

    Corvex::Interfaces::IController* GetController() const { return controller; }

protected:
    Corvex::Interfaces::IController* controller;
};

}  // namespace Corvex::Tasks
