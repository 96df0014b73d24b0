// The base of every traffic controller this module makes (planet, base tower, ground).
//
// Step cycle (Update): time and children (the radio first, then child controllers with their own
// full cycle), at most one queued command, then every task in list order. Tasks that became done
// leave the list at the end of the step and wait one step of grace before they die
// (CFinishedTasks): a waiting task still reads the done flag of the task it started.
//
// Idle controllers sleep (CIdleScheduler steps the children and keeps the sleepers' poll timers):
// a controller falls asleep at the end of a step that would only have advanced its radio poll's
// timer (IsIdle), and anything that gives it work wakes it at once: its radio
// (CTrafficControllerRadio), a task handed to AddTask, a change of the tree.
//
// Ownership held here: the radio (unregistered from the mediator before it dies), the task
// factory, every task handed to AddTask (vessel records, monitors, procedures, waiting tasks)
// until it is done and then in `finishedTasks`, the commands still queued, and the requests the
// tasks share (counted in `requests`).
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "OrbiterAPI.h"
#include "controller_module/controllers/CFinishedTasks.h"
#include "controller_module/controllers/CIdleScheduler.h"
#include "controller_module/controllers/CRequestRegister.h"
#include "controller_module/controllers/ControllerDeclarations.h"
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
}  // namespace Corvex::Tasks

namespace Corvex::TrafficController {

class CControllerTaskFactory;

class CTrafficController : public Corvex::Interfaces::ITrafficController {
public:
    using CommandVector = std::vector<Corvex::Commands::IControllerCommand*>;
    using State = OperationalStates::CTrafficControllerOperationsState;

    CTrafficController(Corvex::Interfaces::IMainController* main, int kind);
    ~CTrafficController() override;  // slot 0

    // slots 1, 2: composite behaviour; the scheduler keeps track of which children need stepping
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

    // The requests the tasks share: each task that stores one retains it here.
    CRequestRegister& GetRequests() { return requests; }

    // The record whose MFD controller is `mfdController` (last match), or null.
    Corvex::Tasks::CVesselOperation* FindVesselOperationOf(
        Corvex::Interfaces::IController* mfdController);

    Corvex::CommsDevices::CCommsRadio* GetRadio() const { return radio; }
    CControllerTaskFactory* GetTaskFactory() const { return taskFactory; }

    CIdleScheduler& GetIdleScheduler() { return scheduler; }

    // A task this controller no longer runs, destroyed at the end of the next step (a record
    // hands back a finished main task that was replaced).
    void ReclaimLater(Corvex::Tasks::ITask* task) { finishedTasks.Add(task); }

    // Every task this controller holds, wherever it is held: running (`tasks`), finished and
    // waiting for its step of grace, or kept by a vessel record as its finished main task. What
    // concerns all of a controller's tasks (its teardown, a vessel's deletion) goes through here,
    // so that no holder is missed.
    std::vector<Corvex::Tasks::ITask*> HeldTasks() const;
    // Takes the tasks that `which` picks out of whatever holds them, without destroying them; the
    // caller destroys them (DestroyTasksInOrder).
    std::vector<Corvex::Tasks::ITask*> TakeOutTasks(
        const std::function<bool(Corvex::Tasks::ITask*)>& which);

    // ---- a vessel about to be deleted (VesselDeletion.cpp) -------------------------------------
    //
    // The simulator may delete a vessel at any moment and frees it right after telling the
    // modules. The display module has destroyed the vessel's MFD controller already (it is only
    // compared with here, never used) and then calls the module's otpcDeleteVessel, which calls
    // DropVessel on every controller this module made (LiveControllers): each one drops what it
    // holds for the vessel, so nothing refers to it or its MFD controller afterwards. Not a slot:
    // the specified slot order stays as it is, and the display module reaches this only through
    // the module's own export.
    struct DeletedVessel {
        VESSEL* vessel = nullptr;
        Corvex::Interfaces::IController* mfdController = nullptr;
        // The vessel's records under every controller of this module, found before anything is
        // dropped.
        std::unordered_set<const void*> operations;
    };
    // Every controller of this module that exists, in creation order.
    static const std::vector<CTrafficController*>& LiveControllers();
    // Records of the vessel's MFD controller under this controller into `gone.operations`.
    void CollectOperations(DeletedVessel& gone) const;
    // Drops the radio traffic from and to the MFD controller, the queued requests it sent, and
    // every task for the vessel (records, procedures, monitors, waiting tasks, pending lists) with
    // whatever watches them, wherever they are held (HeldTasks); procedures die before the records
    // they report to.
    void DropVessel(const DeletedVessel& gone);

protected:
    // The sign-on and sign-off handling all kinds share (their slots 18 and 19 call these;
    // ContactHandling.cpp).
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
    // True when this step did nothing but advance the poll's timer and nothing is due later:
    // radio idle, no queued command, no task but the poll, nothing held for reclaiming, no
    // request shared by a task, no job of the kind's own pending.
    bool IsIdle() const;
    // The last vessel record in `tasks` whose MFD controller `matches`, or null.
    template <typename Matches>
    Corvex::Tasks::CVesselOperation* LastRecord(Matches matches) const;
    // Whether the task is one of the vessel's own: its records, the requests it sent and their
    // tasks, the lists for it. What watches those goes with them (AddWatchers).
    static bool Concerns(Corvex::Tasks::ITask* task, const DeletedVessel& gone);
    static void RegisterLive(CTrafficController* controller);
    static void UnregisterLive(CTrafficController* controller);

    CFinishedTasks finishedTasks;
    CRequestRegister requests;

    Corvex::Tasks::CRecurringTask* poll = nullptr;  // the radio poll, one of `tasks`
    CIdleScheduler scheduler{this};
};

}  // namespace Corvex::TrafficController
