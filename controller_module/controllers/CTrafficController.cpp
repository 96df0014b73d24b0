#include "controller_module/controllers/CTrafficController.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CControllerTaskFactory.h"
#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CTrafficControllerRadio.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "controller_module/controllers/TaskTeardown.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/comms/IMediator.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"
#include "library/util/PositionSnapshot.h"

namespace Corvex::TrafficController {

using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::CVesselOperation;
using Corvex::Tasks::ITask;

CTrafficController::CTrafficController(Corvex::Interfaces::IMainController* main, int kind)
    : ITrafficController(main, kind) {
    RegisterLive(this);
}

CTrafficController::~CTrafficController() {
    UnregisterLive(this);
    // Nothing of this subtree may stay among the sleepers of a tree that lives on, and a parent
    // of ours must not step a destroyed child.
    scheduler.Detach();
    // The radio leaves the ether first, so nothing is delivered to it while the rest goes.
    if (radio != nullptr && mainController != nullptr) {
        if (Corvex::CommsDevices::IMediator* mediator = mainController->GetMediator()) {
            mediator->UnregisterListener(this, radio);
        }
    }
    // The radio goes before the records: its queues may still hold a record's command list,
    // which it leaves alone but must still be able to recognise.
    if (radio != nullptr) {
        RemoveComponent(radio);
        // Destroyed through its component side, as the radio's owner always does.
        Corvex::Interfaces::IComponent* component = radio;
        radio = nullptr;
        delete component;
    }
    // Every task, wherever it is held, in an order in which none outlives what it refers to.
    // Each releases its requests; `requests` destroys whatever no task released.
    std::vector<ITask*> all = TakeOutTasks([](ITask*) { return true; });
    DestroyTasksInOrder(all);
    while (!commandQueue.empty()) {
        Corvex::Commands::DisposePayload(commandQueue.front());
        commandQueue.pop_front();
    }
    delete taskFactory;
    taskFactory = nullptr;
}

std::vector<ITask*> CTrafficController::HeldTasks() const {
    std::vector<ITask*> held(tasks.begin(), tasks.end());
    finishedTasks.AppendAll(held);
    for (ITask* task : tasks) {
        if (auto* record = dynamic_cast<CVesselOperation*>(task)) {
            if (ITask* kept = record->GetKeptMainTask()) {
                held.push_back(kept);
            }
        }
    }
    return held;
}

std::vector<ITask*> CTrafficController::TakeOutTasks(const std::function<bool(ITask*)>& which) {
    std::vector<ITask*> taken;
    // The records' kept tasks first, while the records are still in the list to be asked.
    for (ITask* task : tasks) {
        auto* record = dynamic_cast<CVesselOperation*>(task);
        if (record != nullptr && record->GetKeptMainTask() != nullptr &&
            which(record->GetKeptMainTask())) {
            taken.push_back(record->ReleaseKeptMainTask());
        }
    }
    tasks.remove_if([&](ITask* task) {
        if (task == nullptr || !which(task)) {
            return false;
        }
        taken.push_back(task);
        return true;
    });
    for (ITask* task : finishedTasks.TakeOut(which)) {
        taken.push_back(task);
    }
    return taken;
}

bool CTrafficController::Initialise(OBJHANDLE object, float frequencyMHz) {
    if (!IsValidObject(object)) {
        return false;
    }
    objectHandle = object;
    Corvex::CommsDevices::IMediator* mediator =
        mainController != nullptr ? mainController->GetMediator() : nullptr;
    radio = new CTrafficControllerRadio(mediator, frequencyMHz, &scheduler);
    if (mediator != nullptr) {
        mediator->RegisterListener(this, radio);
    }
    AddComponent(radio);
    CreateStandardTasks();
    return true;
}

void CTrafficController::Update(double simt) {
    RunStep(simt);
}

void CTrafficController::RunStep(double simt) {
    // Positions asked for in this step (and in the steps of the child controllers inside it) are
    // read from the host once.
    const Corvex::Util::CPositionSnapshotScope positions;
    // Time and children (the radio passes on one transmission each way, child controllers run
    // their own cycle), then one queued command, then the tasks.
    simTime = simt;
    scheduler.StepChildren(simt);
    if (scheduler.IsAsleep()) {
        return;  // stepped for its children only
    }
    ExecuteNextCommand();
    ExecuteTasks(finishedTasks.ThisStep());
    // The tasks that finished in the previous step die now; those of this step get one step of
    // grace.
    finishedTasks.EndStep();
    if (IsIdle()) {
        scheduler.Sleep(poll);
    }
}

bool CTrafficController::IsIdle() const {
    return !ownJobPending && poll != nullptr && radio != nullptr && radio->IsIdle() &&
           commandQueue.empty() && tasks.size() == 1 && tasks.front() == poll &&
           finishedTasks.GetHeldCount() == 0 && requests.IsEmpty();
}

void CTrafficController::AddComponent(Corvex::Interfaces::IComponent* child) {
    if (child == nullptr) {
        return;
    }
    ICompositeComponent::AddComponent(child);
    auto* sub = dynamic_cast<CTrafficController*>(child);
    scheduler.AddChild(child, sub != nullptr ? &sub->scheduler : nullptr, child != radio);
}

void CTrafficController::RemoveComponent(Corvex::Interfaces::IComponent* child) {
    scheduler.RemoveChild(child);
    ICompositeComponent::RemoveComponent(child);
}

void CTrafficController::AddTask(ITask* task) {
    IController::AddTask(task);
    if (task != nullptr) {
        scheduler.Wake();
    }
}

void CTrafficController::ReceiveMessage(Corvex::Commands::IMessageCommand* message) {
    // Messages addressed to a traffic controller (its own procedure texts come back this way) are
    // of no use here; this is their last stop.
    delete message;
}

void CTrafficController::ReceiveCommand(IControllerCommand* command) {
    if (command == nullptr) {
        return;
    }
    ITask* task = taskFactory != nullptr ? taskFactory->CreateTask(command) : nullptr;
    if (task == nullptr) {
        // Not served here: no task keeps it, so it goes at once (a CmdList is left alone).
        Corvex::Commands::DisposePayload(command);
        return;
    }
    AddTask(task);
}

void CTrafficController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    // AcceptChildrenThenSelf's order, with the type test made once when a child was added
    // rather than for every child in every look-up (the radio is never a controller).
    if (visitor == nullptr) {
        return;
    }
    scheduler.ForEachChild(
        [this, visitor](Corvex::Interfaces::IComponent* child, const CIdleScheduler* node) {
            if (node != nullptr) {
                static_cast<CTrafficController*>(child)->Accept(visitor);  // a node is ours
            } else if (child != radio) {
                if (auto* other = dynamic_cast<Corvex::Interfaces::ITrafficController*>(child)) {
                    other->Accept(visitor);
                }
            }
        });
    visitor->VisitTrafficController(this);
}

double CTrafficController::GetDistance(VESSEL* vessel) {
    if (vessel == nullptr || objectHandle == nullptr) {
        return -1.0;
    }
    Corvex::Util::CPositionSnapshot& snapshot = Corvex::Util::CPositionSnapshot::Instance();
    VECTOR3 d{0.0, 0.0, 0.0};
    if (snapshot.IsOpen()) {
        // Inside the step: both positions as the host gave them earlier in it (the record's
        // monitor, the procedure's checks and the other controllers ask for the same vessel),
        // and their difference, which is what oapiGetRelativePos computes.
        const VECTOR3 object = snapshot.GlobalPos(objectHandle);
        const VECTOR3 other = snapshot.GlobalPos(vessel);
        d = VECTOR3{object.x - other.x, object.y - other.y, object.z - other.z};
    } else {
        oapiGetRelativePos(objectHandle, vessel->GetHandle(), &d);
    }
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

OBJHANDLE CTrafficController::GetObjectHandle() {
    return objectHandle;
}

bool CTrafficController::IsInRange(VESSEL*) {
    return false;
}

double CTrafficController::GetRange() {
    return -1.0;
}

void CTrafficController::SendMessage(Corvex::Interfaces::IController* recipient, const char* text) {
    auto* message = new Corvex::Commands::IMessageCommand(text);
    message->sender = this;
    message->recipient = recipient;
    Transmit(recipient, message);
}

void CTrafficController::Transmit(Corvex::Interfaces::IController* addressee,
                                  Corvex::Commands::ITrafficCommand* payload) {
    if (payload == nullptr) {
        return;
    }
    if (radio == nullptr) {
        Corvex::Commands::DisposePayload(payload);
        return;
    }
    radio->Transmit(addressee, payload);
}

int CTrafficController::GetChannel() {
    return radio != nullptr ? radio->GetChannel() : 0;
}

bool CTrafficController::IsControllerFor(OBJHANDLE object) {
    return object == objectHandle;
}

CVesselOperation* CTrafficController::FindVesselOperation(VESSEL* vessel) {
    return LastRecord([vessel](Corvex::Interfaces::IMFDController* mfd) {
        return mfd != nullptr && mfd->GetVessel() == vessel;
    });
}

CVesselOperation* CTrafficController::FindVesselOperationOf(
    Corvex::Interfaces::IController* mfdController) {
    return LastRecord(
        [mfdController](Corvex::Interfaces::IMFDController* mfd) { return mfd == mfdController; });
}

template <typename Matches>
CVesselOperation* CTrafficController::LastRecord(Matches matches) const {
    CVesselOperation* match = nullptr;
    for (ITask* task : tasks) {
        auto* record = dynamic_cast<CVesselOperation*>(task);
        if (record != nullptr && matches(record->GetMFDController())) {
            match = record;
        }
    }
    return match;
}

void CTrafficController::FillCommandList(State* state, CommandVector* commands) {
    if (taskFactory != nullptr) {
        taskFactory->FillCommandList(state, commands);
    }
}

bool CTrafficController::IsValidObject(OBJHANDLE) {
    return false;
}

void CTrafficController::AddRadioPoll(double period) {
    if (radio == nullptr) {
        return;
    }
    poll = new Corvex::Tasks::CRecurringTask(
        this, new Corvex::Tasks::CTaskRetrieveCommandFromRadio(this, radio), period);
    AddTask(poll);
}

void CTrafficController::BuildNameWithSuffix(char* buffer, const char* suffix) {
    if (buffer == nullptr) {
        return;
    }
    // The host writes at most 15 characters of the name; the suffix keeps the whole within the
    // 20-character buffer.
    char objectName[16] = {};
    if (objectHandle != nullptr) {
        oapiGetObjectName(objectHandle, objectName, 16);
        objectName[15] = '\0';
    }
    std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s%s", objectName, suffix);
}

}  // namespace Corvex::TrafficController
