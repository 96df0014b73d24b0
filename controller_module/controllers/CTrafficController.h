// The base of every traffic controller this module makes (planet, base tower, ground).
//
// Step cycle (Update): time and children (the radio first, then child controllers with their own
// full cycle), at most one queued command, then every task in list order. Tasks that became done
// leave the list at the end of the step and go to the task reclaimer, which destroys them at the
// end of the controller's next step: a waiting task still reads the done flag of the task it
// started during that step.
//
// Sleeping: nearly every controller of a large configuration has nobody to talk to. A controller
// whose step would only advance its radio poll's timer (radio idle, no queued command, no task but
// the poll, nothing waiting for the reclaimer) falls asleep at the end of its step: its parent
// stops stepping it, and the topmost controller of the tree keeps the sleepers' poll timers in
// order of their next firing and advances those that fall due, exactly as their polls would
// have. Anything that gives it work wakes it at once: its radio being handed a transmission (the
// mediator, at the start of a step), a task handed to AddTask, a structural change of the tree.
// Its timer goes back into the poll, and it is stepped again from its own place in the tree, so
// what is sent, when and to whom is the same as if it had been stepped all along. A controller
// with awake children is still stepped for their sake but skips its own part.
//
// Ownership held here: the radio (unregistered from the mediator before it dies), the task
// factory, every task handed to AddTask (vessel records, monitors, procedures, waiting tasks),
// the commands still queued, and the requests the tasks share (counted, see RetainRequest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "host/OrbiterAPI.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::Commands {
class IControllerCommand;
class IMessageCommand;
class ITrafficCommand;
}  // namespace Corvex::Commands

namespace Corvex::CommsDevices {
class CCommsRadio;
}

namespace Corvex::Tasks {
class ITask;
class CRecurringTask;
class CVesselOperation;
class CTaskReclaimer;
}  // namespace Corvex::Tasks

namespace Corvex::TrafficController {

class CControllerTaskFactory;

namespace OperationalStates {
class CTrafficControllerOperationsState;
}

class CTrafficController : public Corvex::Interfaces::ITrafficController {
public:
    using CommandVector = std::vector<Corvex::Commands::IControllerCommand*>;
    using State = OperationalStates::CTrafficControllerOperationsState;

    CTrafficController(Corvex::Interfaces::IMainController* main, int kind);
    ~CTrafficController() override;  // slot 0

    // slots 1, 2: composite behaviour, keeping track of which children need stepping
    void AddComponent(Corvex::Interfaces::IComponent* child) override;
    void RemoveComponent(Corvex::Interfaces::IComponent* child) override;
    void Update(double simt) override;  // slot 3: the step cycle
    // slot 4 from ITrafficController (3)
    // Text messages that reach a traffic controller are dropped; the message dies here.
    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;  // slot 5
    // Hands the request to the task factory; a request it does not serve dies at once.
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;  // slot 6
    // slot 7 from IController
    void AddTask(Corvex::Tasks::ITask* task) override;  // slot 8: also wakes the controller
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;  // slot 9
    void BuildName(char* buffer) override = 0;                              // slot 10
    double GetDistance(VESSEL* vessel) override;                            // slot 11
    OBJHANDLE GetObjectHandle() override;                                   // slot 12
    bool IsInRange(VESSEL* vessel) override;                                // slot 13
    double GetRange() override;                                             // slot 14
    void SendMessage(Corvex::Interfaces::IController* recipient,
                     const char* text) override;      // slot 15
    int GetChannel() override;                        // slot 16
    bool IsControllerFor(OBJHANDLE object) override;  // slot 17
    virtual void HandleContactRequest(
        Corvex::Commands::IControllerCommand* request) = 0;  // slot 18
    virtual void HandleSignOffRequest(
        Corvex::Commands::IControllerCommand* request) = 0;                        // slot 19
    virtual Corvex::Tasks::CVesselOperation* FindVesselOperation(VESSEL* vessel);  // slot 20
    virtual void FillCommandList(State* state, CommandVector* commands);           // slot 21
    virtual bool IsValidObject(OBJHANDLE object);                                  // slot 22
    virtual void CreateStandardTasks() = 0;                                        // slot 23

    // Called once by the module's export right after construction; false for an object of the
    // wrong type (nothing changes then).
    bool Initialise(OBJHANDLE object, float frequencyMHz);

    // Hands a payload to this controller's radio, addressed to `addressee`'s listener. Without a
    // radio the payload is disposed of at once.
    void Transmit(Corvex::Interfaces::IController* addressee,
                  Corvex::Commands::ITrafficCommand* payload);

    // Requests are shared by every task of a chain. Each task that stores a request retains it in
    // its constructor and releases it in its destructor; the last release destroys the request.
    void RetainRequest(Corvex::Commands::IControllerCommand* request);
    void ReleaseRequest(Corvex::Commands::IControllerCommand* request);
    // Number of tasks currently holding the request (0 when unknown).
    int GetRequestCount(Corvex::Commands::IControllerCommand* request) const;

    // The record whose MFD controller is `mfdController` (last match), or null.
    Corvex::Tasks::CVesselOperation* FindVesselOperationOf(
        Corvex::Interfaces::IController* mfdController);

    Corvex::CommsDevices::CCommsRadio* GetRadio() const { return radio; }
    CControllerTaskFactory* GetTaskFactory() const { return taskFactory; }

    // Sleeping (see the top of this file).
    bool IsAsleep() const { return asleep; }
    // Wakes the controller if it sleeps; its next step is a full one.
    void Wake();
    // Number of sleepers whose timers this controller keeps (non-zero only at a tree's top).
    std::size_t GetSleeperCount() const;

protected:
    // The sign-on and sign-off handling all kinds share (their slots 18 and 19 call these).
    void HandleContact(Corvex::Commands::IControllerCommand* request);
    void HandleSignOff(Corvex::Commands::IControllerCommand* request);
    // The controller step without the tower's pad scan.
    void RunStep(double simt);
    // Adds the radio poll (a recurring retrieve task) with the kind's period.
    void AddRadioPoll(double period);
    // BuildName for all kinds: the object's name cut to 15 characters, then the suffix.
    void BuildNameWithSuffix(char* buffer, const char* suffix);

    OBJHANDLE objectHandle = nullptr;                    // null until Initialise succeeds
    Corvex::CommsDevices::CCommsRadio* radio = nullptr;  // also a child component
    CControllerTaskFactory* taskFactory = nullptr;       // made by the kind's constructor
    // A kind's own job still due in a later step (the tower's pad scan) keeps it from sleeping.
    bool ownJobPending = false;

private:
    // One child of the composite, in the same order as `children`.
    struct ChildSlot {
        Corvex::Interfaces::IComponent* component;
        CTrafficController* controller;  // the child when it is one of ours and may sleep
        bool stepped;                    // stepped this step: not a sleeping subtree
    };
    // A sleeper's poll timer, kept by the top of its tree.
    struct Sleeper {
        double nextTime;
        CTrafficController* controller;
    };
    // The sleepers whose polls have one interval, in order of their next firing. A timer that
    // fires at t moves to t + interval, which no other timer of the queue exceeds (each was set
    // to an earlier firing plus the same interval), so it goes to the back and the queue stays in
    // order: a step looks only at the timers that fire in it.
    struct SleeperQueue {
        double interval;
        std::deque<Sleeper> timers;
    };

    void StepChildren(double simt);
    void MarkStepped(std::size_t slot, bool stepped);
    void AdvanceSleepers(double simt);
    // Asleep at the end of this step if the step would only have advanced the poll's timer.
    void SleepIfIdle();
    bool NeedsStep() const { return !asleep || wakefulChildren > 0; }
    // Carries a change of NeedsStep up to the parents' slots.
    void PropagateNeed();
    // Wakes this controller and every one of ours below it (before the tree changes).
    void WakeSubtree();
    CTrafficController* Top();
    static void RadioActivity(void* context);

    Corvex::Tasks::CTaskReclaimer* reclaimer;
    std::vector<Corvex::Tasks::ITask*> finished;  // reused every step
    std::vector<std::pair<Corvex::Commands::IControllerCommand*, int>> requestCounts;

    Corvex::Tasks::CRecurringTask* poll = nullptr;  // the radio poll, one of `tasks`
    std::vector<ChildSlot> slots;
    std::vector<std::uint64_t> steppedSlots;  // bit i: slots[i].stepped, so sleepers cost nothing
    CTrafficController* upper = nullptr;      // the parent when it is one of ours
    std::size_t slotInUpper = 0;
    int wakefulChildren = 0;  // slots other than the radio's that are stepped
    bool asleep = false;
    // At the top of a tree: every sleeper below, itself included, one queue per poll interval.
    std::vector<SleeperQueue> sleepers;
};

}  // namespace Corvex::TrafficController
