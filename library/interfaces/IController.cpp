// What every controller shares: time, name, task list, and the handling of one queued command.
#include "library/interfaces/IController.h"

#include "library/commands/IControllerCommand.h"
#include "library/tasks/CTaskMonitorThreshold.h"
#include "library/tasks/ITask.h"

namespace Corvex::Interfaces {

IController::IController(IMainController* main) : mainController(main) {}

void IController::Update(double simt) {
    // The time is stored first so that children (radios) and, later in the controller step, the
    // tasks all see this step's time.
    simTime = simt;
    ICompositeComponent::Update(simt);
}

const char* IController::GetName() {
    if (name[0] == '\0') {
        BuildName(name);
        name[kControllerNameSize - 1] = '\0';
    }
    return name;
}

void IController::AddTask(Corvex::Tasks::ITask* task) {
    if (task != nullptr) {
        tasks.push_back(task);
    }
}

void IController::ExecuteNextCommand() {
    if (commandQueue.empty()) {
        return;
    }
    Corvex::Commands::IControllerCommand* command = commandQueue.front();
    commandQueue.pop_front();
    if (command == nullptr) {
        return;
    }
    command->SetHandler(this);
    // The command does its own work on its handler, this controller: a message hands itself to
    // ReceiveMessage; a request, a command list or an autopilot instruction to ReceiveCommand,
    // which keeps it or destroys it. A frequency change (which our display executes at once and
    // never transmits, but another module may send) retunes the handler's radio if the handler
    // is an MFD controller and otherwise does nothing. It calls nobody back and stays its
    // sender's, which may keep it and send the same object again: it is not destroyed here, and
    // nothing here refers to it once it is off the queue.
    command->Execute();
}

void IController::ExecuteTasks(std::vector<Corvex::Tasks::ITask*>& finished) {
    // One walk: a task done after its own turn leaves the list right there. std::list iterators
    // survive push_back and the erasure of other nodes, so a task appended during this pass (a
    // recurring task's copy, a waiting task's payload) is reached and executed in the same pass.
    //
    // A task is done after the step in which its flag was set, and a task's flag is set only in
    // its own Execute, or by a monitor's Finish (from its owner's Execute). A task seen not done
    // right after its turn therefore stays not done for the rest of the pass unless a monitor is
    // finished in it: only then (the count of finished monitors moved) the list is looked over
    // once more at the end, so the monitor leaves it in this step, as the owner expects.
    const unsigned long finishes = Corvex::Tasks::CTaskMonitorThreshold::FinishCount();
    for (auto it = tasks.begin(); it != tasks.end();) {
        Corvex::Tasks::ITask* task = *it;
        if (task == nullptr) {
            it = tasks.erase(it);
            continue;
        }
        task->Execute();
        if (task->IsDone()) {
            finished.push_back(task);
            it = tasks.erase(it);
        } else {
            ++it;
        }
    }
    if (Corvex::Tasks::CTaskMonitorThreshold::FinishCount() == finishes) {
        return;
    }
    for (auto it = tasks.begin(); it != tasks.end();) {
        if ((*it)->IsDone()) {
            finished.push_back(*it);
            it = tasks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Corvex::Interfaces
