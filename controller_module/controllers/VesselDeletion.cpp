// What the controllers of this module do when the simulator deletes a vessel (see "a vessel
// about to be deleted" in CTrafficController.h).
#include <algorithm>

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CTaskBreakContact.h"
#include "controller_module/controllers/CTaskInitialiseContact.h"
#include "controller_module/controllers/CTaskSendCommandList.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "controller_module/controllers/TaskTeardown.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/interfaces/IMFDController.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CWaitTask.h"

namespace Corvex::TrafficController {

using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::CMainTrafficControlTask;
using Corvex::Tasks::CVesselOperation;
using Corvex::Tasks::ITask;

namespace {

// The module's controllers are created by its factories and destroyed by the display module
// through their virtual destructors; each one enters and leaves this list itself. The list
// refers to them, it owns none.
std::vector<CTrafficController*>& Live() {
    static std::vector<CTrafficController*> controllers;
    return controllers;
}

bool SentBy(const Corvex::Commands::IControllerCommand* request,
            const Corvex::Interfaces::IController* party) {
    return request != nullptr && party != nullptr && request->sender == party;
}

}  // namespace

const std::vector<CTrafficController*>& CTrafficController::LiveControllers() {
    return Live();
}

void CTrafficController::RegisterLive(CTrafficController* controller) {
    Live().push_back(controller);
}

void CTrafficController::UnregisterLive(CTrafficController* controller) {
    std::erase(Live(), controller);
}

void CTrafficController::CollectOperations(DeletedVessel& gone) const {
    if (gone.mfdController == nullptr) {
        return;
    }
    for (ITask* task : tasks) {
        auto* record = dynamic_cast<CVesselOperation*>(task);
        if (record != nullptr && static_cast<Corvex::Interfaces::IController*>(
                                     record->GetMFDController()) == gone.mfdController) {
            gone.operations.insert(record);
        }
    }
}

bool CTrafficController::Concerns(ITask* task, const DeletedVessel& gone) {
    if (task == nullptr) {
        return false;
    }
    if (gone.operations.count(task) != 0) {
        return true;
    }
    const Corvex::Interfaces::IController* mfd = gone.mfdController;
    if (auto* wait = dynamic_cast<Corvex::Tasks::CWaitTask*>(task)) {
        // Until it starts its task it owns it, and the task is nowhere else to be asked.
        return !wait->IsStarted() && Concerns(wait->GetTask(), gone);
    }
    if (auto* procedure = dynamic_cast<CMainTrafficControlTask*>(task)) {
        return SentBy(procedure->GetRequest(), mfd);
    }
    if (auto* send = dynamic_cast<Corvex::Tasks::CTaskSendCommandList*>(task)) {
        return mfd != nullptr && send->GetRecipient() == mfd;
    }
    if (auto* contact = dynamic_cast<Corvex::Tasks::CTaskInitialiseContact*>(task)) {
        return SentBy(contact->GetRequest(), mfd);
    }
    if (auto* signOff = dynamic_cast<Corvex::Tasks::CTaskBreakContact*>(task)) {
        return SentBy(signOff->GetRequest(), mfd);
    }
    return false;
}

void CTrafficController::DropVessel(const DeletedVessel& gone) {
    if (gone.mfdController != nullptr) {
        if (radio != nullptr) {
            radio->DropTrafficOf(gone.mfdController);
        }
        std::erase_if(commandQueue, [&](IControllerCommand* command) {
            if (command == nullptr || command->sender != gone.mfdController) {
                return false;
            }
            Corvex::Commands::DisposePayload(command);
            return true;
        });
    }

    // Decided for every task before any leaves: the vessel's own tasks, and whatever watches one
    // of them (monitors, waiting tasks, a procedure of a record), wherever each is held; a record
    // keeps a finished main task that a waiting task may still read in this very step.
    const std::vector<ITask*> held = HeldTasks();
    std::unordered_set<const void*> doomed;
    for (ITask* task : held) {
        if (task != static_cast<ITask*>(poll) && Concerns(task, gone)) {
            doomed.insert(task);
        }
    }
    if (doomed.empty()) {
        return;
    }
    AddWatchers(held, doomed);
    std::vector<ITask*> taken = TakeOutTasks([&](ITask* task) { return doomed.count(task) != 0; });
    DestroyTasksInOrder(taken);
}

}  // namespace Corvex::TrafficController

void CTrafficControllerBase::ForgetPadsOf(VESSEL* vessel) {
    if (vessel == nullptr) {
        return;
    }
    std::replace(padOccupants.begin(), padOccupants.end(), vessel, static_cast<VESSEL*>(nullptr));
}
