#pragma once

#include <unordered_map>
#include <vector>

#include "library/comms/IMediator.h"

namespace Corvex::CommsDevices {

// The one radio ether of the process. It is the main controller's first child, so its Update
// (one transmission distributed per step) runs before any controller's step. Transmissions reach
// it through ReceiveTransmission from the radios' listener steps.
class CMediator : public IMediator {
public:
    // The process's mediator, created on first use (by the main controller's constructor).
    static CMediator* GetInstance();
    // Destroys the process's mediator at shutdown, with whatever it still holds. Radios must not
    // use it afterwards; the next GetInstance makes a fresh one.
    static void DestroyInstance();

    // GetInstance is the way in; tests and tools may also run a private ether.
    CMediator() = default;
    ~CMediator() override = default;

    void Update(double simt) override;  // component side: Process

    void Process() override;  // slot 6: distributes at most one pending transmission
    Corvex::Interfaces::IController* GetOwner(ICommsListener* listener) override;
    // The first listener registered for the owner: COM1 for an MFD controller, whatever the
    // radios' addresses.
    ICommsListener* FindListener(Corvex::Interfaces::IController* owner) override;
    void RegisterListener(Corvex::Interfaces::IController* owner,
                          ICommsListener* listener) override;
    // Also drops transmissions still waiting for this listener, which is about to go away.
    void UnregisterListener(Corvex::Interfaces::IController* owner,
                            ICommsListener* listener) override;

    std::size_t GetListenerCount() const { return registry.size(); }
    std::size_t GetPendingCount() const { return inbound.size() + outbound.size(); }

private:
    struct Registration {
        ICommsListener* listener;
        Corvex::Interfaces::IController* owner;
    };

    void Report(Corvex::Commands::ICommsCommand* envelope, const char* text, bool delivered);

    // Registration order: text copies go out in this order and FindListener prefers the
    // earliest. The maps make GetOwner and FindListener constant time however many radios
    // there are.
    std::vector<Registration> registry;
    std::unordered_map<ICommsListener*, Corvex::Interfaces::IController*> owners;
    std::unordered_map<Corvex::Interfaces::IController*, ICommsListener*> firstListener;
    // Reused for the codes of a listed command when a diagnostics sink is installed.
    std::vector<const char*> codeScratch;
};

}  // namespace Corvex::CommsDevices
