// The radio poll: one received command into the controller's command queue.
#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::CommsDevices {
class CCommsRadio;
}

namespace Corvex::Tasks {

// One poll of a radio: moves at most one received command into the controller's command queue,
// then is done. Run as the prototype of a recurring task (every 0.5 s or 1.0 s).
class CTaskRetrieveCommandFromRadio : public IControllerTask {
public:
    CTaskRetrieveCommandFromRadio(Corvex::Interfaces::IController* controller,
                                  Corvex::CommsDevices::CCommsRadio* radio);

    // A received payload that is not a controller command has no handler to go to and is
    // disposed of.
    void Execute() override;
    ITask* Clone() override;  // same controller, same radio

    Corvex::CommsDevices::CCommsRadio* GetRadio() const { return radio; }
    // False when Execute would only mark the poll done: no radio, or nothing received. The
    // recurring poll asks this before making a copy that would find nothing.
    bool HasWork() const;

protected:
    Corvex::CommsDevices::CCommsRadio* radio;
};

}  // namespace Corvex::Tasks
