// The radio ether of the single-module build. Like the shared mediator it is the main
// controller's first child and distributes one pending transmission per step, but it delivers
// differently: the addressee gets a text copy and then the transmission itself, the sender gets a
// text copy back, whatever channels their radios are on, and nobody else hears anything.
#pragma once

#include <vector>

#include "library/comms/IMediator.h"

namespace Corvex::Commands {
class ICommsCommand;
}

class CSingleMediator : public Corvex::CommsDevices::IMediator {
public:
    CSingleMediator() = default;
    ~CSingleMediator() override;  // drops what is still pending

    void Update(double simt) override;  // component side: Process

    void Process() override;
    Corvex::Interfaces::IController* GetOwner(
        Corvex::CommsDevices::ICommsListener* listener) override;
    // The owner's first registered listener (COM1 of an MFD controller).
    Corvex::CommsDevices::ICommsListener* FindListener(
        Corvex::Interfaces::IController* owner) override;
    // A listener registered twice keeps its first owner.
    void RegisterListener(Corvex::Interfaces::IController* owner,
                          Corvex::CommsDevices::ICommsListener* listener) override;
    // The listener is about to go: transmissions still pending for it are dropped, and those it
    // sent no longer send their text back to it.
    void UnregisterListener(Corvex::Interfaces::IController* owner,
                            Corvex::CommsDevices::ICommsListener* listener) override;

    bool IsRegistered(Corvex::CommsDevices::ICommsListener* listener) const;
    std::size_t GetPendingCount() const { return inbound.size() + outbound.size(); }

private:
    struct Registration {
        Corvex::CommsDevices::ICommsListener* listener;
        Corvex::Interfaces::IController* owner;
    };

    void Report(Corvex::Commands::ICommsCommand* envelope, const char* text);

    std::vector<Registration> registry;  // registration order
};
