// The base of the threshold monitors that raise flags for procedures and vessel records.
#pragma once

#include "library/tasks/IControllerTask.h"

namespace Corvex::Tasks {

// Modes of a threshold monitor.
constexpr int kMonitorAbove = 1;
constexpr int kMonitorBelow = 2;

// Watches a measured value against a threshold and writes the outcome into a flag its owner
// (a procedure or a vessel record) reads, every step until Finish(). The owner finishes its
// monitors before it is done itself, so a monitor never writes a flag that is gone.
class CTaskMonitorThreshold : public IControllerTask {
public:
    // `owner` is stored as the task's operation.
    CTaskMonitorThreshold(Corvex::Interfaces::IController* controller, void* owner,
                          double threshold, bool* result, int mode);

    void Execute() override;  // *result = Compare(threshold, mode), until finished
    ITask* Clone() override;  // null: monitors are never copied
    // Mode 1: the measured value is greater than the threshold; mode 2: less; otherwise false.
    virtual bool Compare(double threshold, int mode) = 0;  // slot 4

    // Ends the monitor. The one way a task becomes done outside its own Execute; counted, so
    // that a controller's task pass knows whether one of its tasks was finished after its turn.
    void Finish() {
        done = true;
        ++finishes;
    }
    // How many monitors were finished so far in this module.
    static unsigned long FinishCount() { return finishes; }
    double GetThreshold() const { return threshold; }
    int GetMode() const { return mode; }

protected:
    static inline unsigned long finishes = 0;
    double threshold;
    bool* result;
    int mode;
};

}  // namespace Corvex::Tasks
