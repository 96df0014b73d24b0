/*
 * Runs one traffic controller's side of the radio dialogue. Initialise binds the object and builds
 * the radio and the default commands, and has to succeed before the controller can hear or answer.
 * In each step Update moves a command received by the radio into commandQueue and executes the
 * oldest one with this controller as handler. Answers leave through Reply, which wraps them and
 * transmits them to the requester's listener. The vessel records decide what a vessel is offered,
 * with the defaults standing in where there is no record.
 */
#include "single_module/CTrafficController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IControllerVisitor.h"
#include "mfd_module/mfd/MFDController.h"
#include "single_module/CActionCommand.h"
#include "single_module/CSingleCommand.h"
#include "single_module/CSingleMediator.h"
#include "single_module/CSingleMessage.h"
#include "single_module/CSingleRadio.h"
#include "single_module/CTrafficCommand.h"
#include "single_module/CTrafficControllerOperationsState.h"
#include "single_module/CVesselRecord.h"
#include "single_module/MainController.h"

using Corvex::Commands::IControllerCommand;

namespace {
constexpr int kSuffixLength = 4;  // "_PLN", "_TWR", "_GND"
}

// ---- construction -------------------------------------------------------------------------------

CTrafficController::CTrafficController(MainController* owner, int kind)
    : ITrafficController(owner, kind), owner(owner) {}

// Needs the owner's mediator to be still alive, because the radio is unregistered there before it
// is deleted; otherwise the mediator would be left with a listener that is gone.
CTrafficController::~CTrafficController() {
    if (radio != nullptr) {
        if (owner != nullptr && owner->GetMediator() != nullptr) {
            owner->GetMediator()->UnregisterListener(this, radio);
        }
        delete radio;
        radio = nullptr;
    }
    // The radio deleted above is still listed as a child. Dropping the list leaves no dangling
    // pointer for the base class destructor, which runs after this one.
    children.clear();
    for (CVesselRecord* record : vesselRecords) {
        delete record;
    }
    vesselRecords.clear();
    // These entries were made from the commands in defaultCommands, so they go before them.
    for (IControllerCommand* entry : defaultOffered) {
        delete entry;
    }
    defaultOffered.clear();
    for (CTrafficCommand* command : defaultCommands) {
        delete command;
    }
    defaultCommands.clear();
    // Commands still waiting in the queue were never handled; only command lists are not ours,
    // and none travels in this build.
    for (IControllerCommand* command : commandQueue) {
        Corvex::Commands::DisposePayload(command);
    }
    commandQueue.clear();
}

// The type check comes before anything is allocated, so after false there is nothing to undo and
// the destructor simply finds no radio. Meant to be called once per controller, since it sets the
// radio and appends to the default lists.
bool CTrafficController::Initialise(OBJHANDLE object, float mhz) {
    if (!IsValidObject(object)) {
        return false;
    }
    objectHandle = object;
    Corvex::CommsDevices::IMediator* mediator = owner != nullptr ? owner->GetMediator() : nullptr;
    radio = new CSingleRadio(mediator, mhz);
    if (mediator != nullptr) {
        mediator->RegisterListener(this, radio);
    }
    AddComponent(radio);
    ReadPosition();
    FillInitialCommands(defaultCommands);
    // One entry per command in the same order, so the offered list keeps the order
    // FillInitialCommands chose.
    for (CTrafficCommand* command : defaultCommands) {
        defaultOffered.push_back(CSingleCommand::Offer(command));
    }
    return true;
}

// ---- the step -----------------------------------------------------------------------------------

void CTrafficController::Update(double simt) {
    // Children go first, so that what the radio takes in during this step can be fetched and
    // executed below in the same step.
    IController::Update(simt);
    if (radio != nullptr) {
        if (Corvex::Commands::ITrafficCommand* payload = radio->GetNextCommand()) {
            // The fetched payload now belongs to this controller. Only an IControllerCommand can
            // be executed; another kind is disposed of here, or it would leak.
            if (auto* command = dynamic_cast<IControllerCommand*>(payload)) {
                commandQueue.push_back(command);
            } else {
                Corvex::Commands::DisposePayload(payload);
            }
        }
    }
    // Taking from the front answers requests in order of arrival. The command leaves the queue
    // before it runs because ReceiveCommand deletes it, and the destructor disposes of whatever is
    // still queued. A step adds at most one command and removes one, so it never lengthens the
    // queue.
    if (!commandQueue.empty()) {
        IControllerCommand* command = commandQueue.front();
        commandQueue.pop_front();
        ExecuteCommand(command);
    }
}

// ---- shared slots -------------------------------------------------------------------------------

void CTrafficController::ReceiveMessage(Corvex::Commands::IMessageCommand* message) {
    delete message;
}

void CTrafficController::ReceiveCommand(IControllerCommand* command) {
    delete command;
}

void CTrafficController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    if (visitor != nullptr) {
        visitor->VisitTrafficController(this);
    }
}

void CTrafficController::BuildName(char* buffer) {
    BuildName(buffer, Corvex::Interfaces::kControllerNameSize);
}

// With size 12 and an object named "Canaveral", the name is cut at index 7 to "Canaver"; adding
// "_TWR" gives 11 characters plus the terminator. Size 5 leaves room for the suffix alone, and
// size 4 or less gives "".
void CTrafficController::BuildName(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (size <= kSuffixLength) {
        return;  // not even the suffix fits
    }
    if (objectHandle != nullptr) {
        oapiGetObjectName(objectHandle, buffer, size - kSuffixLength);
        buffer[size - kSuffixLength - 1] = '\0';
    }
    const std::size_t length = std::strlen(buffer);
    std::snprintf(buffer + length, static_cast<std::size_t>(size) - length, "%s", Suffix());
}

// Returns -1 when there is no vessel or no bound object, a value no real distance can have.
double CTrafficController::GetDistance(VESSEL* vessel) {
    if (vessel == nullptr || objectHandle == nullptr) {
        return -1.0;
    }
    VECTOR3 relative{0.0, 0.0, 0.0};
    oapiGetRelativePos(objectHandle, vessel->GetHandle(), &relative);
    return std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
}

// The lower test is needed because the -1 of an unknown distance would otherwise pass the upper
// one.
bool CTrafficController::IsInRange(VESSEL* vessel) {
    const double distance = GetDistance(vessel);
    return distance >= 0.0 && distance <= GetRange();
}

// The message is allocated only once radio and mediator are known to exist, so the early return
// has nothing to free.
void CTrafficController::SendMessage(Corvex::Interfaces::IController* recipient, const char* text) {
    if (radio == nullptr || owner == nullptr || owner->GetMediator() == nullptr) {
        return;
    }
    auto* message = new CSingleMessage(text);
    message->sender = this;
    message->recipient = recipient;
    radio->Transmit(owner->GetMediator()->FindListener(recipient), message);
}

int CTrafficController::GetChannel() {
    return radio != nullptr ? radio->GetChannel() : 0;
}

// Initialise calls this once, so position is a snapshot of that moment; GetDistance asks Orbiter
// anew instead of using it.
void CTrafficController::ReadPosition() {
    if (objectHandle != nullptr) {
        oapiGetGlobalPos(objectHandle, &position);
    }
}

// ---- dialogue -----------------------------------------------------------------------------------

void CTrafficController::ExecuteCommand(IControllerCommand* command) {
    if (command == nullptr) {
        return;
    }
    command->SetHandler(this);
    // Calls back ReceiveMessage or ReceiveCommand, which let the command go.
    command->Execute();
}

// A record decides even when its list is empty; the defaults are not a fallback for that. The
// result refers to the live list, not to a copy.
const std::vector<IControllerCommand*>& CTrafficController::GetOfferedCommands(
    MFDController* vessel) {
    if (CVesselRecord* record = FindRecord(vessel)) {
        return record->GetOffered();
    }
    return defaultOffered;
}

// Takes over the reply: it is wrapped into a payload that is either transmitted or, without radio
// or mediator, deleted here. Callers must not touch the reply afterwards.
void CTrafficController::Reply(CActionCommand* reply, MFDController* requester) {
    if (reply == nullptr) {
        return;
    }
    reply->sender = this;
    reply->recipient = requester;
    CSingleCommand* payload = CSingleCommand::Carry(reply);
    Corvex::CommsDevices::IMediator* mediator = owner != nullptr ? owner->GetMediator() : nullptr;
    if (radio == nullptr || mediator == nullptr) {
        delete payload;
        return;
    }
    // The requester's first radio, COM1, the one its requests leave from.
    radio->Transmit(mediator->FindListener(requester), payload);
}

// ---- records ------------------------------------------------------------------------------------

CVesselRecord* CTrafficController::FindRecord(MFDController* vessel) const {
    for (CVesselRecord* record : vesselRecords) {
        if (record->GetVessel() == vessel) {
            return record;
        }
    }
    return nullptr;
}

// Adding only after a failed search keeps one record per vessel, which lets RemoveRecord stop at
// the first match. A new record has neither state nor commands until the caller supplies them.
CVesselRecord* CTrafficController::FindOrAddRecord(MFDController* vessel) {
    if (CVesselRecord* record = FindRecord(vessel)) {
        return record;
    }
    auto* record = new CVesselRecord(vessel, this);
    vesselRecords.push_back(record);
    return record;
}

void CTrafficController::ForgetVessel(MFDController* vessel,
                                      Corvex::Interfaces::IController* sender) {
    if (radio != nullptr) {
        radio->DropTrafficOf(sender);
    }
    RemoveRecord(vessel);
}

// Returns right after erase, which invalidates the iterator. A vessel without record is ignored.
void CTrafficController::RemoveRecord(MFDController* vessel) {
    for (auto it = vesselRecords.begin(); it != vesselRecords.end(); ++it) {
        if ((*it)->GetVessel() == vessel) {
            delete *it;
            vesselRecords.erase(it);
            return;
        }
    }
}

// Takes ownership of the new state in both cases, so a caller never has to delete it.
void CTrafficController::StoreState(MFDController* vessel,
                                    CTrafficControllerOperationsState* next) {
    if (CVesselRecord* record = FindRecord(vessel)) {
        record->SetState(next);
    } else {
        delete next;
    }
}

// Null, the controller itself and repeats are ignored. The list only links; the destructor does
// not delete its entries.
void CTrafficController::AddSubController(CTrafficController* controller) {
    if (controller != nullptr && controller != this &&
        std::find(subControllers.begin(), subControllers.end(), controller) ==
            subControllers.end()) {
        subControllers.push_back(controller);
    }
}
