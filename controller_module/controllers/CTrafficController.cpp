#include "controller_module/controllers/CTrafficController.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "controller_module/controllers/CControllerTaskFactory.h"
#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/controllers/CTCOpStateInitialContact.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "host/VESSEL.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/IMediator.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/IMainController.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CTaskReclaimer.h"
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"

namespace Corvex::TrafficController {

using Corvex::Commands::IControllerCommand;
using Corvex::Tasks::CVesselOperation;
using Corvex::Tasks::ITask;

namespace {

constexpr const char* kCannotHandle = "%FM% - I cannot handle your request.";
constexpr const char* kWelcomeBack = "%FM% - Welcome back %TO%.";
constexpr const char* kRoger = "%FM% - Roger %TO%.";
constexpr const char* kSigningOff = "%FM% - %TO% Roger. Signing Off.";
constexpr const char* kNotUnderControl = "%FM% - %TO% not under my control.";

// The display controller that sent a contact or sign-off request. Any other sender (or none) hears
// that the request cannot be handled, addressed to it with no recipient in the text, and null
// comes back.
Corvex::Interfaces::IMFDController* RequestingDisplay(CTrafficController* controller,
                                                      IControllerCommand* request) {
    Corvex::Interfaces::IController* caller = request != nullptr ? request->sender : nullptr;
    auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(caller);
    if (mfd == nullptr) {
        auto* message = new Corvex::Commands::IMessageCommand(kCannotHandle);
        message->sender = controller;
        controller->Transmit(caller, message);
    }
    return mfd;
}

}  // namespace

CTrafficController::CTrafficController(Corvex::Interfaces::IMainController* main, int kind)
    : ITrafficController(main, kind), reclaimer(new Corvex::Tasks::CTaskReclaimer()) {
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
    // Tasks that finished in the last steps still wait for their grace step.
    delete reclaimer;
    reclaimer = nullptr;
    for (ITask* task : finished) {
        delete task;
    }
    finished.clear();
    // Procedures and waiting tasks hand back their record's main-task slot when they die, so
    // everything but the records goes first; the records then take their states and lists along.
    for (ITask*& task : tasks) {
        if (dynamic_cast<CVesselOperation*>(task) == nullptr) {
            delete task;
            task = nullptr;
        }
    }
    for (ITask*& task : tasks) {
        delete task;
        task = nullptr;
    }
    tasks.clear();
    while (!commandQueue.empty()) {
        Corvex::Commands::DisposePayload(commandQueue.front());
        commandQueue.pop_front();
    }
    // Every task released its requests above; whatever is left had no task (cannot happen when
    // the counts are kept), and goes now.
    for (auto& entry : requestCounts) {
        delete entry.first;
    }
    requestCounts.clear();
    delete taskFactory;
    taskFactory = nullptr;
}

bool CTrafficController::Initialise(OBJHANDLE object, float frequencyMHz) {
    if (!IsValidObject(object)) {
        return false;
    }
    objectHandle = object;
    Corvex::CommsDevices::IMediator* mediator =
        mainController != nullptr ? mainController->GetMediator() : nullptr;
    radio = new Corvex::CommsDevices::CCommsRadio(mediator, frequencyMHz, true);
    radio->SetActivityHook(&CIdleScheduler::WakeHook, &scheduler);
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
    // Time and children (the radio passes on one transmission each way, child controllers run
    // their own cycle), then one queued command, then the tasks.
    simTime = simt;
    scheduler.StepChildren(simt);
    if (scheduler.IsAsleep()) {
        return;  // stepped for its children only
    }
    ExecuteNextCommand();
    ExecuteTasks(finished);
    KeepFinishedMainTasks();
    // The tasks that finished in the previous step die now; those of this step get one step of
    // grace (a waiting task reads its task's done flag after the task left the list).
    reclaimer->Reclaim(finished);
    if (IsIdle()) {
        scheduler.Sleep(poll);
    }
}

void CTrafficController::KeepFinishedMainTasks() {
    // A finished procedure that no later task replaced still has its say in the vessel's command
    // list: after touchdown the landing's NAV and COM commands stay on offer, whatever the state,
    // until the next request takes over.
    std::erase_if(finished, [](ITask* task) {
        auto* procedure = dynamic_cast<Corvex::Tasks::CMainTrafficControlTask*>(task);
        CVesselOperation* record = procedure != nullptr ? procedure->GetVesselOperation() : nullptr;
        if (record == nullptr || record->GetMainTask() != procedure) {
            return false;
        }
        record->KeepFinishedMainTask(procedure);
        return true;
    });
}

void CTrafficController::ReclaimLater(ITask* task) {
    if (task != nullptr) {
        finished.push_back(task);
    }
}

bool CTrafficController::IsIdle() const {
    return !ownJobPending && poll != nullptr && radio != nullptr && radio->IsIdle() &&
           commandQueue.empty() && tasks.size() == 1 && tasks.front() == poll &&
           reclaimer->GetHeldCount() == 0 && requestCounts.empty();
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
    VECTOR3 d{0.0, 0.0, 0.0};
    oapiGetRelativePos(objectHandle, vessel->GetHandle(), &d);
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

void CTrafficController::RetainRequest(IControllerCommand* request) {
    if (request == nullptr) {
        return;
    }
    for (auto& entry : requestCounts) {
        if (entry.first == request) {
            ++entry.second;
            return;
        }
    }
    requestCounts.emplace_back(request, 1);
}

void CTrafficController::ReleaseRequest(IControllerCommand* request) {
    if (request == nullptr) {
        return;
    }
    for (auto it = requestCounts.begin(); it != requestCounts.end(); ++it) {
        if (it->first == request) {
            if (--it->second <= 0) {
                requestCounts.erase(it);
                // The last task of the chain is gone; the request was made by whoever sent it and
                // dies through its own virtual destructor.
                Corvex::Commands::DisposePayload(request);
            }
            return;
        }
    }
}

int CTrafficController::GetRequestCount(IControllerCommand* request) const {
    for (const auto& entry : requestCounts) {
        if (entry.first == request) {
            return entry.second;
        }
    }
    return 0;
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

void CTrafficController::HandleContact(IControllerCommand* request) {
    Corvex::Interfaces::IMFDController* mfd = RequestingDisplay(this, request);
    if (mfd == nullptr) {
        return;
    }
    if (CVesselOperation* record = FindVesselOperation(mfd->GetVessel())) {
        SendMessage(mfd, kWelcomeBack);
        record->SetState(new OperationalStates::CTCOpStateInitialContact(record));
        return;
    }
    auto* record = new CVesselOperation(this, mfd);
    AddTask(record);
    record->SetState(new OperationalStates::CTCOpStateInitialContact(record));
    SendMessage(mfd, kRoger);
}

void CTrafficController::HandleSignOff(IControllerCommand* request) {
    Corvex::Interfaces::IMFDController* mfd = RequestingDisplay(this, request);
    if (mfd == nullptr) {
        return;
    }
    if (CVesselOperation* record = FindVesselOperationOf(mfd)) {
        SendMessage(mfd, kSigningOff);
        record->SetState(new OperationalStates::CTCOpStateSignedOff(record));
        return;
    }
    SendMessage(mfd, kNotUnderControl);
}

}  // namespace Corvex::TrafficController
