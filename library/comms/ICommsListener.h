// One end of the radio ether: the queues and the listener step every radio and the mediator share.
#pragma once

#include <deque>

namespace Corvex::Interfaces {
class IController;
}
namespace Corvex::Commands {
class ICommsCommand;
class ITrafficCommand;
}  // namespace Corvex::Commands

namespace Corvex::CommsDevices {

class IMediator;

// Radio channels: 0 to 640; frequency in MHz = 108.00 + 0.05 x channel.
constexpr int kMaxChannel = 640;

// One end of the radio ether: a radio, or the mediator itself. Used as a base class only; its
// slot 0 is not a destructor, so objects are destroyed through their other base.
class ICommsListener {
public:
    explicit ICommsListener(IMediator* mediator) : mediator(mediator) {}
    ICommsListener(const ICommsListener&) = delete;
    ICommsListener& operator=(const ICommsListener&) = delete;

    virtual void ReceiveTransmission(Corvex::Commands::ICommsCommand* envelope);  // slot 0
    virtual void QueueReceived(Corvex::Commands::ITrafficCommand* payload);       // slot 1
    virtual int GetChannel();                                                     // slot 2
    virtual int ReservedQuery();                                                  // slot 3
    virtual void Transmit(Corvex::Interfaces::IController* recipient,
                          Corvex::Commands::ITrafficCommand* payload);  // slot 4
    virtual Corvex::Commands::ITrafficCommand* GetNextCommand();        // slot 5
    virtual void Process();                                             // slot 6

    // Drops everything queued here that was sent by `party` or is addressed to it (a controller
    // about to be destroyed): envelopes both ways and payloads waiting for the owner's poll.
    // Their payloads are disposed of as undeliverable ones are. Not a slot: every module has
    // its own copy of this code, which only needs the shared layout.
    void DropTrafficOf(Corvex::Interfaces::IController* party);

protected:
    ~ICommsListener();  // releases what is still queued

    IMediator* mediator;                                      // null for the mediator itself
    std::deque<Corvex::Commands::ICommsCommand*> inbound;     // delivered, not yet executed
    std::deque<Corvex::Commands::ICommsCommand*> outbound;    // made here, not yet handed over
    std::deque<Corvex::Commands::ITrafficCommand*> received;  // waiting for the owner's poll
};

}  // namespace Corvex::CommsDevices
