// The radio of a traffic controller: the core library's radio, which in addition wakes its
// controller the moment it has work again.
//
// A sleeping controller is not stepped (CIdleScheduler), so its radio would not notice a
// transmission before the sleeper's next poll. Whatever reaches the radio from the ether, or is
// handed to it to send, goes through one of the three listener slots below; each does what the
// core radio does and then wakes the node. Nothing else changes, so the display module's radios,
// which never sleep, stay the plain CCommsRadio.
//
// Owned by its controller like any radio (see CCommsRadio.h); the node it wakes is the
// controller's own and outlives it.
#pragma once

#include "library/comms/CCommsRadio.h"

namespace Corvex::TrafficController {

class CIdleScheduler;

class CTrafficControllerRadio : public Corvex::CommsDevices::CCommsRadio {
public:
    // Tuned to `mhz`, tunable, as every traffic controller's radio.
    CTrafficControllerRadio(Corvex::CommsDevices::IMediator* mediator, float mhz,
                            CIdleScheduler* node);

    void ReceiveTransmission(Corvex::Commands::ICommsCommand* envelope) override;
    void QueueReceived(Corvex::Commands::ITrafficCommand* payload) override;
    void Transmit(Corvex::Interfaces::IController* recipient,
                  Corvex::Commands::ITrafficCommand* payload) override;

private:
    CIdleScheduler* node;
};

}  // namespace Corvex::TrafficController
