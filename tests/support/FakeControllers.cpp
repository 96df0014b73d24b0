/*
 * Gives tests two controllers that talk over simulated radios and keep what reaches them for later
 * checks. Sending a message goes through the controller's radio, or discards the message when
 * there is none. On the receiving side, a recurring task polls each radio during the controller's
 * step, and whatever arrives at the receive methods lands in the inbox. Adding radios sets up the
 * mediator link and the polling together; the destructors undo the registration before they delete
 * any radio, so the mediator must outlive the controllers.
 */
#include "tests/support/FakeControllers.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"

namespace zsim::test {

using Corvex::Commands::IControllerCommand;
using Corvex::Commands::IMessageCommand;
using Corvex::Tasks::CRecurringTask;
using Corvex::Tasks::CTaskRetrieveCommandFromRadio;

Inbox::~Inbox() {
    for (IControllerCommand* command : commands) {
        Corvex::Commands::DisposePayload(command);
    }
}

// Takes ownership of the message. The text is copied into the list first, because the message is
// gone after the delete.
void Inbox::Message(IMessageCommand* message) {
    messages.emplace_back(message->GetMessage());
    delete message;
}

// Keeps `commands` and `commandTimes` in step, so index i in both means the same command. Without
// a clock the time is recorded as 0.0.
void Inbox::Command(IControllerCommand* command) {
    commands.push_back(command);
    commandTimes.push_back(clock != nullptr ? *clock : 0.0);
}

namespace {
// The recurring task goes into the owner's task list, and the destructors below delete what is
// still in that list.
void Poll(Corvex::Interfaces::IController* owner, CCommsRadio* radio, double interval) {
    owner->AddTask(
        new CRecurringTask(owner, new CTaskRetrieveCommandFromRadio(owner, radio), interval));
}
}  // namespace

// ---- traffic controller ------------------------------------------------------------------------

FakeTrafficController::FakeTrafficController(const std::string& name, int kind)
    : Stepping(nullptr, kind) {
    buildName = name;
    // The inbox reads the controller's own time through this pointer, so a command handled in a
    // step is stamped with that step's time.
    inbox.clock = &simTime;
}

FakeTrafficController::~FakeTrafficController() {
    if (radio != nullptr) {
        mediator->UnregisterListener(this, radio);
        delete radio;
    }
    for (Corvex::Tasks::ITask* task : tasks) {
        delete task;
    }
}

void FakeTrafficController::ReceiveMessage(IMessageCommand* message) {
    inbox.Message(message);
}

void FakeTrafficController::ReceiveCommand(IControllerCommand* command) {
    inbox.Command(command);
}

void FakeTrafficController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    AcceptChildrenThenSelf(visitor);
}

void FakeTrafficController::SendMessage(Corvex::Interfaces::IController* recipient,
                                        const char* text) {
    auto* message = new IMessageCommand(text);
    message->sender = this;
    message->recipient = recipient;
    // Once transmitted, the message is no longer this method's to delete. With no radio nobody
    // takes it, so it is freed here.
    if (radio != nullptr) {
        radio->Transmit(recipient, message);
    } else {
        delete message;
    }
}

// Meant to be called once per controller: `radio` holds a single pointer, and the destructor
// unregisters and deletes only that one.
CCommsRadio* FakeTrafficController::AddRadio(IMediator* m, float mhz, double pollInterval) {
    mediator = m;
    radio = new CCommsRadio(m, mhz, true);
    AddComponent(radio);
    m->RegisterListener(this, radio);
    Poll(this, radio, pollInterval);
    return radio;
}

// ---- MFD controller ----------------------------------------------------------------------------

FakeMFDController::FakeMFDController(const std::string& name) : Stepping(nullptr, nullptr) {
    buildName = name;
    inbox.clock = &simTime;
}

FakeMFDController::~FakeMFDController() {
    // The mediator is null until UseRadios has run, and then there are no radios to unregister.
    if (mediator != nullptr) {
        mediator->UnregisterListener(this, com1);
        mediator->UnregisterListener(this, com2);
    }
    // Only radios made by AddRadios are deleted. Those passed to UseRadios stay with the caller.
    if (ownsRadios) {
        delete com1;
        delete com2;
    }
    for (Corvex::Tasks::ITask* task : tasks) {
        delete task;
    }
}

void FakeMFDController::ReceiveMessage(IMessageCommand* message) {
    inbox.Message(message);
}

void FakeMFDController::ReceiveCommand(IControllerCommand* command) {
    inbox.Command(command);
}

void FakeMFDController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    visitor->VisitMFDController(this);
}

bool FakeMFDController::SetNavChannel(int channel) {
    navChannels.push_back(channel);
    return true;
}

// The request is recorded even if tuning fails. Only COM1 is tuned, and the result is its answer,
// or false when there is no COM1.
bool FakeMFDController::SetComChannel(int channel) {
    comChannels.push_back(channel);
    return com1 != nullptr && com1->SetChannel(channel);
}

bool FakeMFDController::SetTransponderChannel(int channel) {
    transponderChannels.push_back(channel);
    return true;
}

void FakeMFDController::UseRadios(IMediator* m, CCommsRadio* first, CCommsRadio* second) {
    mediator = m;
    com1 = first;
    com2 = second;
    for (CCommsRadio* radio : {first, second}) {
        AddComponent(radio);
        m->RegisterListener(this, radio);
        Poll(this, radio, 0.0);
    }
}

void FakeMFDController::AddRadios(IMediator* m) {
    ownsRadios = true;
    // C++ leaves open which of the two radios is created first, so a test that depends on their
    // addresses should call UseRadios itself.
    UseRadios(m, new CCommsRadio(m), new CCommsRadio(m));
}

}  // namespace zsim::test
