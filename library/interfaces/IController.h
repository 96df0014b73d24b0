// Every participant that talks on the radio is a controller: the main controller, one MFD
// controller per vessel, and the traffic controllers of the controller module.
#pragma once

#include <deque>
#include <list>
#include <vector>

#include "library/interfaces/ICompositeComponent.h"

namespace Corvex::Commands {
class IControllerCommand;
class IMessageCommand;
}  // namespace Corvex::Commands

namespace Corvex::Tasks {
class ITask;
}

namespace Corvex::Interfaces {

class IMainController;
class IControllerVisitor;

// Controller type codes returned by GetControllerType.
constexpr int kControllerTypeMain = 1;
constexpr int kControllerTypeMFD = 2;
constexpr int kControllerTypeTraffic = 3;

// Size of every controller's name buffer, terminator included.
constexpr int kControllerNameSize = 20;

class IController : public ICompositeComponent {
public:
    explicit IController(IMainController* main);

    // slots 0 to 3 as ICompositeComponent; Update stores the time, then updates the children
    void Update(double simt) override;
    virtual int GetControllerType() = 0;                                             // slot 4
    virtual void ReceiveMessage(Corvex::Commands::IMessageCommand* message) = 0;     // slot 5
    virtual void ReceiveCommand(Corvex::Commands::IControllerCommand* command) = 0;  // slot 6
    // Display name; filled through BuildName while the name buffer is empty.
    virtual const char* GetName();                         // slot 7
    virtual void AddTask(Corvex::Tasks::ITask* task);      // slot 8: appended, run from then on
    virtual void Accept(IControllerVisitor* visitor) = 0;  // slot 9
    virtual void BuildName(char* buffer) = 0;              // slot 10: buffer of kControllerNameSize

    double GetSimTime() const { return simTime; }
    IMainController* GetMainController() const { return mainController; }
    // Appends a received command to the command queue (the radio poll does this).
    void QueueCommand(Corvex::Commands::IControllerCommand* command) {
        commandQueue.push_back(command);
    }
    const std::list<Corvex::Tasks::ITask*>& GetTasks() const { return tasks; }

protected:
    // The controller step after the children's update: at most one queued command is handled
    // (this controller becomes its handler, then it is executed).
    void ExecuteNextCommand();
    // Executes every task from first to last, tasks appended meanwhile included, and removes the
    // ones done by the end of the pass from `tasks`, appending them to `finished` (in list order,
    // except that a monitor finished after its turn comes after the others); the caller decides
    // when they die.
    void ExecuteTasks(std::vector<Corvex::Tasks::ITask*>& finished);

    std::list<Corvex::Tasks::ITask*> tasks;                          // insertion order
    std::deque<Corvex::Commands::IControllerCommand*> commandQueue;  // first in, first out
    IMainController* mainController;                                 // null for the main controller
    double simTime = 0.0;                                            // time of the latest Update
    char name[kControllerNameSize] = {};
};

}  // namespace Corvex::Interfaces
