// The record of one vessel under a traffic controller's control. It sits in the controller's
// task list from the first contact on and is never done; sign-off only changes its state.
//
// Owned here: the state object (a replaced one dies in the next Execute), the command list object
// and every command ever filled into it, and a procedure that finished while it was still the
// main task (kept until the next main task replaces it, then handed to the controller's
// reclaimer; destroyed with the record otherwise). The list object is refilled in place on each
// rebuild; a rebuild starts a new generation of commands. The record keeps the current generation
// and the one the vessel's MFD controller copied last (the list notes that when it is executed
// there), and destroys any other generation at once, so at most two are alive.
#pragma once

#include <vector>

#include "controller_module/controllers/ControllerDeclarations.h"
#include "library/tasks/IControllerTask.h"

namespace Corvex::Commands {
class CmdList;
class IControllerCommand;
}  // namespace Corvex::Commands

namespace Corvex::Interfaces {
class IMFDController;
}

namespace Corvex::Tasks {

class CMainTrafficControlTask;
class CVesselCommandList;

class CVesselOperation : public IControllerTask {
public:
    using State = Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;

    // Also adds the record's airspace monitor (90 per cent of the controller's range) to the
    // controller, so the monitor runs ahead of the record in every pass.
    CVesselOperation(Corvex::TrafficController::CTrafficController* controller,
                     Corvex::Interfaces::IMFDController* mfdController);
    ~CVesselOperation() override;

    // State update, then a pending command list goes out, then the airspace check.
    void Execute() override;
    ITask* Clone() override;

    Corvex::Interfaces::IMFDController* GetMFDController() const { return mfdController; }
    // Takes ownership of `next`; a different state rebuilds the command list.
    void SetState(State* next);
    State* GetState() const { return state; }
    // The procedure that currently runs for the vessel, or null. A finished one that is replaced
    // here goes to the controller's reclaimer, so a waiting task may still read it in this step.
    void SetMainTask(CMainTrafficControlTask* task);
    CMainTrafficControlTask* GetMainTask() const { return mainTask; }
    // Takes over the main task after it finished: it stays the main task, and keeps appending its
    // commands whenever the list is rebuilt, until another task replaces it.
    void KeepFinishedMainTask(CMainTrafficControlTask* task);
    // The finished main task this record keeps (and owns), or null.
    CMainTrafficControlTask* GetKeptMainTask() const { return finishedMainTask; }
    // Gives up the kept task without destroying it: its taker destroys it, and while it dies it
    // hands back its main-task slot as any main task does.
    CMainTrafficControlTask* ReleaseKeptMainTask();
    // Empties the list, lets the controller fill it for the state and the main task append its
    // own commands, and marks it for sending.
    void RebuildCommandList();
    Corvex::Commands::CmdList* GetCommandList() const;
    bool IsOutOfRange() const { return outOfRange; }
    bool IsCommandListPending() const { return commandListPending; }

    // Called by the list object after the MFD controller copied its commands.
    void NoteListTaken();

private:
    Corvex::TrafficController::CTrafficController* TrafficController() const;
    static void DestroyAll(std::vector<Corvex::Commands::IControllerCommand*>& generation);

    Corvex::Interfaces::IMFDController* mfdController;
    State* state = nullptr;
    CMainTrafficControlTask* mainTask = nullptr;
    CVesselCommandList* commandList;
    bool outOfRange = false;
    bool leaveAnnounced = false;
    bool commandListPending = false;

    std::vector<Corvex::Commands::IControllerCommand*> current;  // the generation in the list
    std::vector<Corvex::Commands::IControllerCommand*> taken;    // the MFD's copy, if older
    std::vector<State*> retiredStates;                    // replaced, destroyed in the next Execute
    CMainTrafficControlTask* finishedMainTask = nullptr;  // owned; the main task while kept
};

}  // namespace Corvex::Tasks
