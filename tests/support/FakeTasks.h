// Tasks and payloads that report what happens to them, for the library's tests.
#pragma once

#include <memory>
#include <vector>

#include "library/commands/IMessageCommand.h"
#include "library/commands/ITrafficCommand.h"
#include "library/tasks/IControllerTask.h"

namespace zsim::test {

// Shared record of a family of counting tasks (a prototype and its copies).
struct TaskLog {
    std::vector<double> runs;  // controller time of every Execute, copies included
    int alive = 0;             // tasks of the family not yet destroyed
    int made = 0;
};

// Records each Execute; done after `runsUntilDone` runs (0: never).
class CountingTask : public Corvex::Tasks::IControllerTask {
public:
    CountingTask(Corvex::Interfaces::IController* controller, std::shared_ptr<TaskLog> log,
                 int runsUntilDone = 0)
        : IControllerTask(controller), log(std::move(log)), runsUntilDone(runsUntilDone) {
        ++this->log->alive;
        ++this->log->made;
    }
    ~CountingTask() override { --log->alive; }

    void Execute() override {
        log->runs.push_back(controller->GetSimTime());
        if (runsUntilDone > 0 && ++runs >= runsUntilDone) {
            done = true;
        }
    }
    ITask* Clone() override { return new CountingTask(controller, log, runsUntilDone); }

    std::shared_ptr<TaskLog> log;
    int runsUntilDone;
    int runs = 0;
};

// Adds another task to its controller the first time it runs, then is done.
class SpawningTask : public Corvex::Tasks::IControllerTask {
public:
    SpawningTask(Corvex::Interfaces::IController* controller, Corvex::Tasks::ITask* child)
        : IControllerTask(controller), child(child) {}
    ~SpawningTask() override { delete child; }

    void Execute() override {
        controller->AddTask(child);
        child = nullptr;
        done = true;
    }
    ITask* Clone() override { return nullptr; }

    Corvex::Tasks::ITask* child;
};

// A message whose destruction is counted.
class TrackedMessage : public Corvex::Commands::IMessageCommand {
public:
    TrackedMessage(const char* text, int* destroyed)
        : IMessageCommand(text), destroyed(destroyed) {}
    ~TrackedMessage() override { ++*destroyed; }
    int* destroyed;
};

// A radio payload that is not a controller command.
class PlainTrafficCommand : public Corvex::Commands::ITrafficCommand {
public:
    PlainTrafficCommand(const char* text, int* destroyed)
        : ITrafficCommand(text), destroyed(destroyed) {}
    ~PlainTrafficCommand() override {
        if (destroyed != nullptr) {
            ++*destroyed;
        }
    }
    void Execute() override {}
    ITrafficCommand* Clone() override { return new PlainTrafficCommand(messageTemplate, nullptr); }
    int* destroyed;
};

}  // namespace zsim::test
