// The radio ether of the single-module build. It keeps its listeners and its pending queue as
// the shared mediator does, is the main controller's first child and distributes one pending
// transmission per step, but it delivers differently: the addressee gets a text copy and then
// the transmission itself, the sender gets a text copy back, whatever channels their radios are
// on, and nobody else hears anything.
#pragma once

#include "library/comms/CMediator.h"

class CSingleMediator : public Corvex::CommsDevices::CMediator {
public:
    CSingleMediator() = default;
    ~CSingleMediator() override = default;  // what is still pending goes with the queues

    void Process() override;
    // The listener is about to go: transmissions still pending for it are dropped, and those it
    // sent no longer send their text back to it.
    void UnregisterListener(Corvex::Interfaces::IController* owner,
                            Corvex::CommsDevices::ICommsListener* listener) override;
};
