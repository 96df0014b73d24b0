// The radio ether: listener registration and the one distribution per step.
#include "library/comms/CMediator.h"

#include <algorithm>

#include "library/commands/CmdList.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IController.h"
#include "library/util/Diagnostics.h"

namespace Corvex::CommsDevices {

using Corvex::Commands::CmdList;
using Corvex::Commands::DisposePayload;
using Corvex::Commands::ICommsCommand;
using Corvex::Commands::IMessageCommand;
using Corvex::Commands::ITrafficCommand;
using Corvex::Interfaces::IController;

namespace {

CMediator* instance = nullptr;

void Discard(ICommsCommand* envelope) {
    DisposePayload(envelope->payload);
    delete envelope;
}

const char* NameOf(IController* controller) {
    return controller != nullptr ? controller->GetName() : nullptr;
}

}  // namespace

CMediator* CMediator::GetInstance() {
    if (instance == nullptr) {
        instance = new CMediator();
    }
    return instance;
}

void CMediator::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

void CMediator::Update(double /*simt*/) {
    Process();
}

ICommsCommand* CMediator::TakeNextPending() {
    // Everything handed over since the last step joins the pending queue in arrival order;
    // exactly one transmission is distributed per step, so a backlog drains one per step.
    while (!inbound.empty()) {
        outbound.push_back(inbound.front());
        inbound.pop_front();
    }
    if (outbound.empty()) {
        return nullptr;
    }
    ICommsCommand* envelope = outbound.front();
    outbound.pop_front();
    return envelope;
}

void CMediator::Process() {
    ICommsCommand* envelope = TakeNextPending();
    if (envelope == nullptr) {
        return;
    }
    if (envelope->payload == nullptr) {
        delete envelope;
        return;
    }

    // Expanded now, with the names as they are at distribution time.
    const char* text = envelope->payload->GetMessage();
    if (text[0] != '\0') {
        // Everybody else on the channel hears the text, the sender's own radio included. The
        // prototype lives only for this loop; each listener gets a clone of its own.
        IMessageCommand heard(text);
        IController* addressee = envelope->payload->recipient;
        for (const Registration& entry : registry) {
            ICommsListener* listener = entry.listener;
            if (listener != envelope->target && listener->GetChannel() == envelope->channel) {
                ITrafficCommand* copy = heard.Clone();
                if (addressee != nullptr && entry.owner == addressee) {
                    // A tower addresses its procedure texts to a pilot but transmits them to
                    // itself, so the pilot's radios get only this copy. It names the pilot, so
                    // that a radio falling behind on a crowded channel never drops it with the
                    // texts it merely overheard. Only compared here: a destroyed owner has no
                    // registered radio left.
                    copy->recipient = addressee;
                }
                listener->ReceiveTransmission(
                    new ICommsCommand(envelope->source, listener, envelope->channel, copy));
            }
        }
    }

    // The addressee must still be registered (a listener unregisters before it is destroyed)
    // and on the channel the transmission was made on.
    ICommsListener* target = envelope->target;
    bool delivered = IsRegistered(target) && target->GetChannel() == envelope->channel;
    if (Corvex::Diagnostics::Sink() != nullptr) {
        Report(envelope, text, KindOf(envelope->payload), delivered, &codeScratch);
    }
    if (delivered) {
        target->ReceiveTransmission(envelope);
    } else {
        Discard(envelope);
    }
}

const char* CMediator::KindOf(ITrafficCommand* payload) {
    codeScratch.clear();
    if (dynamic_cast<IMessageCommand*>(payload) != nullptr) {
        return "message";
    }
    if (auto* list = dynamic_cast<CmdList*>(payload)) {
        for (Corvex::Commands::IControllerCommand* command : list->commands) {
            codeScratch.push_back(command != nullptr && command->code != nullptr ? command->code
                                                                                 : "");
        }
        return "list";
    }
    return "request";
}

void CMediator::Report(ICommsCommand* envelope, const char* text, const char* kind, bool delivered,
                       const std::vector<const char*>* codes) {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink == nullptr || sink->transmission == nullptr) {
        return;
    }
    ITrafficCommand* payload = envelope->payload;
    ZentrelTransmission event = {};
    event.simt = oapiGetSimTime();
    event.channel = envelope->channel;
    event.from = NameOf(payload->sender);
    event.to = NameOf(payload->recipient);
    event.kind = kind;
    event.text = text;
    event.delivered = delivered ? 1 : 0;
    if (codes != nullptr && !codes->empty()) {
        event.codeCount = static_cast<int>(codes->size());
        event.codes = codes->data();
    }
    sink->transmission(sink->context, &event);
}

IController* CMediator::GetOwner(ICommsListener* listener) {
    auto it = owners.find(listener);
    return it != owners.end() ? it->second : nullptr;
}

ICommsListener* CMediator::FindListener(IController* owner) {
    auto it = firstListener.find(owner);
    return it != firstListener.end() ? it->second : nullptr;
}

void CMediator::RegisterListener(IController* owner, ICommsListener* listener) {
    if (listener == nullptr || !owners.emplace(listener, owner).second) {
        return;  // a listener keeps its first owner
    }
    registry.push_back({listener, owner});
    firstListener.emplace(owner, listener);  // only if the owner had none yet
}

bool CMediator::IsRegistered(ICommsListener* listener) const {
    return listener != nullptr && owners.count(listener) != 0;
}

void CMediator::UnregisterListener(IController* /*owner*/, ICommsListener* listener) {
    IController* registeredOwner = GetOwner(listener);
    if (Forget(listener)) {
        // Transmissions still waiting for this listener would be delivered to a destroyed
        // object, and those it made itself may carry payloads that die with their owner (a
        // vessel record's command list), so both go now.
        DropPendingOf(listener, false);
        // Its owner's last radio is gone, and the owner with it: a text still waiting that names
        // it (a tower's procedure text sent to the tower's own radio for a vessel just deleted)
        // would read the destroyed owner's name when it is expanded, so it goes too.
        if (registeredOwner != nullptr && FindListener(registeredOwner) == nullptr) {
            DropTrafficOf(registeredOwner);
        }
    }
}

bool CMediator::Forget(ICommsListener* listener) {
    auto found = owners.find(listener);
    if (found == owners.end()) {
        return false;
    }
    IController* owner = found->second;
    owners.erase(found);
    auto entry = std::find_if(registry.begin(), registry.end(),
                              [&](const Registration& r) { return r.listener == listener; });
    if (entry != registry.end()) {
        registry.erase(entry);
    }
    auto first = firstListener.find(owner);
    if (first != firstListener.end() && first->second == listener) {
        // The owner's next radio in registration order, if it has one, takes over.
        auto next = std::find_if(registry.begin(), registry.end(),
                                 [&](const Registration& r) { return r.owner == owner; });
        if (next != registry.end()) {
            first->second = next->listener;
        } else {
            firstListener.erase(first);
        }
    }
    return true;
}

void CMediator::DropPendingOf(ICommsListener* listener, bool keepSent) {
    for (auto* queue : {&inbound, &outbound}) {
        for (auto it = queue->begin(); it != queue->end();) {
            ICommsCommand* envelope = *it;
            const bool sent = envelope != nullptr && envelope->source == listener;
            if (envelope != nullptr && (envelope->target == listener || (sent && !keepSent))) {
                Discard(envelope);
                it = queue->erase(it);
                continue;
            }
            if (sent) {
                envelope->source = nullptr;
            }
            ++it;
        }
    }
}

}  // namespace Corvex::CommsDevices
