// A traffic controller's radio in the single-module build: a shared tunable radio that also
// transmits straight to a given listener.
#pragma once

#include "library/comms/CCommsRadio.h"

class CSingleRadio : public Corvex::CommsDevices::CCommsRadio {
public:
    CSingleRadio(Corvex::CommsDevices::IMediator* mediator, float mhz)
        : CCommsRadio(mediator, mhz, true) {}

    using CCommsRadio::Transmit;
    // Queues the payload for `target` on this radio's current channel; the radio hands it to the
    // mediator at its next step. Without a target the payload is dropped.
    void Transmit(Corvex::CommsDevices::ICommsListener* target,
                  Corvex::Commands::ITrafficCommand* payload);
};
