// The radio ether that hands each transmission to the radios on its channel.
#pragma once

#include <unordered_map>
#include <vector>

#include "library/comms/IMediator.h"

namespace Corvex::CommsDevices {

// The one radio ether of the process. It is the main controller's first child, so its Update
// (one transmission distributed per step) runs before any controller's step. Transmissions reach
// it through ReceiveTransmission from the radios' listener steps. The single-module build's
// mediator keeps its listeners and pending queue the same way and distributes by a rule of its
// own (its Process), through the protected steps below.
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

    bool IsRegistered(ICommsListener* listener) const;
    std::size_t GetListenerCount() const { return registry.size(); }
    std::size_t GetPendingCount() const { return inbound.size() + outbound.size(); }

protected:
    // Steps 1 and 2 of every distribution: everything handed over since the last step joins the
    // pending queue in arrival order, and the front of it is taken. Null when nothing is pending.
    Corvex::Commands::ICommsCommand* TakeNextPending();
    // Takes the listener out of the registry; false when it was not registered. Its owner's next
    // radio in registration order becomes the owner's first listener.
    bool Forget(ICommsListener* listener);
    // The listener is about to go: transmissions still waiting for it are destroyed, and so are
    // those it made itself, unless `keepSent`, in which case they go on without a sender.
    void DropPendingOf(ICommsListener* listener, bool keepSent);
    // The diagnostics event of one distribution, when a sink wants it; `kind` is "request",
    // "message" or "list" (with the listed command codes).
    void Report(Corvex::Commands::ICommsCommand* envelope, const char* text, const char* kind,
                bool delivered, const std::vector<const char*>* codes = nullptr);

private:
    struct Registration {
        ICommsListener* listener;
        Corvex::Interfaces::IController* owner;
    };

    // Registration order: text copies go out in this order and FindListener prefers the
    // earliest.
    std::vector<Registration> registry;
    // The maps make GetOwner and FindListener constant time however many radios there are.
    std::unordered_map<ICommsListener*, Corvex::Interfaces::IController*> owners;
    std::unordered_map<Corvex::Interfaces::IController*, ICommsListener*> firstListener;
    // The kind of a payload for the diagnostics event; the codes of a listed command go into
    // codeScratch, which is reused while a diagnostics sink is installed.
    const char* KindOf(Corvex::Commands::ITrafficCommand* payload);
    std::vector<const char*> codeScratch;
};

}  // namespace Corvex::CommsDevices
