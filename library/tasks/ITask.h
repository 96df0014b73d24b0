// The task interface: work a controller executes once per step until it is done.
#pragma once

#include "library/commands/ICommand.h"

namespace Corvex::Tasks {

// Work that spans simulation steps. A controller executes its tasks once per step and drops a
// task after the step in which IsDone became true.
class ITask : public Corvex::Commands::ICommand {
public:
    ITask() = default;

    // slot 0 destructor, slot 1 Execute
    virtual bool IsDone() { return done; }  // slot 2
    virtual ITask* Clone() = 0;             // slot 3

    void* GetOperation() const { return operation; }

protected:
    bool done = false;
    void* operation = nullptr;  // the record or procedure this task works for, if any
};

}  // namespace Corvex::Tasks
