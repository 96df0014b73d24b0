// Small controllers for the library's tests. Both run the real controller step (children, one
// queued command, tasks, reclaimer) in Update, record what reaches ReceiveMessage and
// ReceiveCommand, and own their radios, which they register with the mediator they are given.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "library/comms/CCommsRadio.h"
#include "library/comms/IMediator.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/ITrafficController.h"
#include "library/tasks/CTaskReclaimer.h"

namespace zsim::test {

using Corvex::CommsDevices::CCommsRadio;
using Corvex::CommsDevices::IMediator;

// What a controller received, in order. Messages are used up (as real controllers do); commands
// are kept and destroyed with the inbox unless they are command lists, which their sender owns.
struct Inbox {
    Inbox() = default;
    Inbox(const Inbox&) = delete;
    Inbox& operator=(const Inbox&) = delete;
    ~Inbox();

    void Message(Corvex::Commands::IMessageCommand* message);
    void Command(Corvex::Commands::IControllerCommand* command);

    std::vector<std::string> messages;  // the received texts, expanded
    std::vector<Corvex::Commands::IControllerCommand*> commands;
    std::vector<double> commandTimes;  // simulation time each command was handled
    double* clock = nullptr;
};

// The controller step every concrete controller performs, for the fakes below.
template <class Base>
class Stepping : public Base {
public:
    using Base::Base;

    void Update(double simt) override {
        Base::Update(simt);  // time, then children (radios)
        this->ExecuteNextCommand();
        this->ExecuteTasks(finished);
        reclaimer.Reclaim(finished);
    }

    void Queue(Corvex::Commands::IControllerCommand* command) { this->QueueCommand(command); }
    std::size_t QueuedCount() const { return this->commandQueue.size(); }
    std::size_t HeldFinishedCount() const { return reclaimer.GetHeldCount(); }
    void SetName(const std::string& n) { buildName = n; }

protected:
    void BuildNameInto(char* buffer) {
        ++buildNameCalls;
        std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s", buildName.c_str());
    }

public:
    std::string buildName;
    int buildNameCalls = 0;
    Inbox inbox;

private:
    std::vector<Corvex::Tasks::ITask*> finished;
    Corvex::Tasks::CTaskReclaimer reclaimer;
};

// A traffic controller with one radio (or none). Visiting: traffic children first, then itself.
class FakeTrafficController : public Stepping<Corvex::Interfaces::ITrafficController> {
public:
    explicit FakeTrafficController(const std::string& name,
                                   int kind = Corvex::Interfaces::kKindBase);
    ~FakeTrafficController() override;

    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override { BuildNameInto(buffer); }
    void SendMessage(Corvex::Interfaces::IController* recipient, const char* text) override;
    int GetChannel() override { return radio != nullptr ? radio->GetChannel() : 0; }

    // Creates, adds and registers the radio, and polls it every `pollInterval` seconds.
    CCommsRadio* AddRadio(IMediator* mediator, float mhz, double pollInterval = 0.0);

    IMediator* mediator = nullptr;
    CCommsRadio* radio = nullptr;
};

// A vessel's controller with two radios (COM1, COM2) when given a mediator.
class FakeMFDController : public Stepping<Corvex::Interfaces::IMFDController> {
public:
    explicit FakeMFDController(const std::string& name);
    ~FakeMFDController() override;

    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override { BuildNameInto(buffer); }
    void FocusChanged(OBJHANDLE, OBJHANDLE) override {}
    bool SetNavChannel(int channel) override;
    bool SetComChannel(int channel) override;
    bool SetTransponderChannel(int channel) override;

    // Registers `first` as COM1 and `second` as COM2 (the test decides where they live, so it
    // can choose their addresses), adds both as children and polls both every step.
    void UseRadios(IMediator* mediator, CCommsRadio* first, CCommsRadio* second);
    // The same with two radios of its own.
    void AddRadios(IMediator* mediator);

    IMediator* mediator = nullptr;
    CCommsRadio* com1 = nullptr;
    CCommsRadio* com2 = nullptr;
    bool ownsRadios = false;
    std::vector<int> navChannels, comChannels, transponderChannels;
};

// Records the order of visits.
class RecordingVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    void VisitTrafficController(Corvex::Interfaces::ITrafficController* c) override {
        visited.push_back(c);
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController* c) override {
        visited.push_back(c);
    }
    std::vector<Corvex::Interfaces::IController*> visited;
};

}  // namespace zsim::test
