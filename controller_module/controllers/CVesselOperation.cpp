#include "controller_module/controllers/CVesselOperation.h"

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CMonitorVesselDistanceFromController.h"
#include "controller_module/controllers/CTaskSendCommandList.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CTrafficControllerOperationsState.h"
#include "controller_module/controllers/CVesselCommandList.h"
#include "library/interfaces/IMFDController.h"

namespace Corvex::Tasks {

namespace {
constexpr const char* kLeavingAirspace =
    "%FM% - %TO% You are leaving my airspace. Sign-off approved.";
}

CVesselOperation::CVesselOperation(Corvex::TrafficController::CTrafficController* controller,
                                   Corvex::Interfaces::IMFDController* mfdController)
    : IControllerTask(controller),
      mfdController(mfdController),
      commandList(new CVesselCommandList(this)) {
    if (controller != nullptr) {
        // Added before the record itself is added, so it runs ahead of the record in each pass and
        // the record reads this step's flag.
        const double range = controller->GetRange();
        controller->AddTask(new CMonitorVesselDistanceFromController(
            controller, this, range - range * 0.1, &outOfRange, 1,
            mfdController != nullptr ? mfdController->GetVessel() : nullptr));
    }
}

CVesselOperation::~CVesselOperation() {
    if (finishedMainTask != nullptr) {
        // Cleared first, so the task's destructor finds no slot of its own to hand back.
        CMainTrafficControlTask* kept = finishedMainTask;
        finishedMainTask = nullptr;
        mainTask = nullptr;
        delete kept;
    }
    for (State* retired : retiredStates) {
        delete retired;
    }
    delete state;
    // The list object does not own its entries; the generations are destroyed here.
    commandList->commands.clear();
    DestroyAll(current);
    DestroyAll(taken);
    delete commandList;
}

Corvex::TrafficController::CTrafficController* CVesselOperation::TrafficController() const {
    return static_cast<Corvex::TrafficController::CTrafficController*>(controller);
}

Corvex::Commands::CmdList* CVesselOperation::GetCommandList() const {
    return commandList;
}

void CVesselOperation::DestroyAll(std::vector<Corvex::Commands::IControllerCommand*>& generation) {
    for (Corvex::Commands::IControllerCommand* command : generation) {
        delete command;
    }
    generation.clear();
}

void CVesselOperation::Execute() {
    // States replaced since the last Execute are no longer running any code of theirs.
    for (State* retired : retiredStates) {
        delete retired;
    }
    retiredStates.clear();

    if (state != nullptr) {
        state->Update(controller != nullptr ? controller->GetSimTime() : 0.0);
    }
    // A change made by the state's Evaluate just now goes out in this same Execute.
    if (commandListPending && controller != nullptr) {
        controller->AddTask(
            new CTaskSendCommandList(TrafficController(), commandList, mfdController));
        commandListPending = false;
    }
    if (outOfRange) {
        if (!leaveAnnounced && controller != nullptr) {
            TrafficController()->SendMessage(mfdController, kLeavingAirspace);
            leaveAnnounced = true;
        }
    } else {
        leaveAnnounced = false;
    }
}

ITask* CVesselOperation::Clone() {
    return new CVesselOperation(TrafficController(), mfdController);
}

void CVesselOperation::SetMainTask(CMainTrafficControlTask* task) {
    mainTask = task;
    if (finishedMainTask != nullptr && finishedMainTask != task) {
        CMainTrafficControlTask* replaced = finishedMainTask;
        finishedMainTask = nullptr;
        if (controller != nullptr) {
            TrafficController()->ReclaimLater(replaced);
        } else {
            delete replaced;
        }
    }
}

void CVesselOperation::KeepFinishedMainTask(CMainTrafficControlTask* task) {
    if (task != nullptr && task == mainTask) {
        finishedMainTask = task;
    }
}

CMainTrafficControlTask* CVesselOperation::ReleaseKeptMainTask() {
    CMainTrafficControlTask* kept = finishedMainTask;
    finishedMainTask = nullptr;
    return kept;
}

void CVesselOperation::SetState(State* next) {
    if (next == state) {
        return;
    }
    if (state != nullptr) {
        // Usually called from inside the old state's Evaluate; it dies in the next Execute.
        retiredStates.push_back(state);
    }
    state = next;
    RebuildCommandList();
}

void CVesselOperation::RebuildCommandList() {
    // A new generation starts. The one being replaced stays only if the MFD controller took it
    // (its page still shows those commands); an older taken generation is gone by then.
    if (commandList->takenGeneration == commandList->generation) {
        DestroyAll(taken);
        taken.swap(current);
    } else {
        DestroyAll(current);
    }
    commandList->commands.clear();
    ++commandList->generation;
    if (controller != nullptr) {
        TrafficController()->FillCommandList(state, &commandList->commands);
    }
    if (mainTask != nullptr) {
        mainTask->AppendCommands(state, &commandList->commands);
    }
    current.assign(commandList->commands.begin(), commandList->commands.end());
    commandListPending = true;
}

void CVesselOperation::NoteListTaken() {
    // The MFD controller now holds the current generation; the one it held before is free.
    if (commandList->takenGeneration == commandList->generation) {
        DestroyAll(taken);
    }
}

}  // namespace Corvex::Tasks
