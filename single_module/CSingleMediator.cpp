#include "single_module/CSingleMediator.h"

#include <algorithm>

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IController.h"
#include "library/util/Diagnostics.h"
#include "single_module/CSingleCommand.h"
#include "single_module/CSingleMessage.h"

using Corvex::Commands::DisposePayload;
using Corvex::Commands::ICommsCommand;
using Corvex::CommsDevices::ICommsListener;
using Corvex::Interfaces::IController;

namespace {

void Discard(ICommsCommand* envelope) {
    if (envelope != nullptr) {
        DisposePayload(envelope->payload);
        delete envelope;
    }
}

const char* NameOf(IController* controller) {
    return controller != nullptr ? controller->GetName() : nullptr;
}

}  // namespace

CSingleMediator::~CSingleMediator() {
    for (auto* queue : {&inbound, &outbound}) {
        for (ICommsCommand* envelope : *queue) {
            Discard(envelope);
        }
        queue->clear();
    }
}

void CSingleMediator::Update(double /*simt*/) {
    Process();
}

void CSingleMediator::Process() {
    while (!inbound.empty()) {
        outbound.push_back(inbound.front());
        inbound.pop_front();
    }
    if (outbound.empty()) {
        return;
    }
    ICommsCommand* envelope = outbound.front();
    outbound.pop_front();
    if (envelope == nullptr) {
        return;
    }
    ICommsListener* target = envelope->target;
    if (envelope->payload == nullptr || !IsRegistered(target)) {
        Discard(envelope);
        return;
    }

    // Both ends hear the text first: the addressee's radio executes one envelope per step, so the
    // text is in its received queue a step before the transmission itself.
    const char* text = envelope->payload->GetMessage();
    if (text != nullptr && text[0] != '\0') {
        target->ReceiveTransmission(new ICommsCommand(envelope->source, target, envelope->channel,
                                                      new CSingleMessage(text)));
        ICommsListener* source = envelope->source;
        if (source != nullptr && IsRegistered(source)) {
            source->ReceiveTransmission(
                new ICommsCommand(source, source, envelope->channel, new CSingleMessage(text)));
        }
    }
    if (Corvex::Diagnostics::Sink() != nullptr) {
        Report(envelope, text != nullptr ? text : "");
    }
    target->ReceiveTransmission(envelope);
}

void CSingleMediator::Report(ICommsCommand* envelope, const char* text) {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink == nullptr || sink->transmission == nullptr) {
        return;
    }
    Corvex::Commands::ITrafficCommand* payload = envelope->payload;
    auto* carried = dynamic_cast<CSingleCommand*>(payload);
    ZentrelTransmission event = {};
    event.simt = oapiGetSimTime();
    event.channel = envelope->channel;
    event.from = NameOf(payload->sender);
    event.to = NameOf(payload->recipient);
    event.kind = carried != nullptr && carried->IsRequest() ? "request" : "message";
    event.text = text;
    event.delivered = 1;  // no channel decides here
    sink->transmission(sink->context, &event);
}

IController* CSingleMediator::GetOwner(ICommsListener* listener) {
    for (const Registration& entry : registry) {
        if (entry.listener == listener) {
            return entry.owner;
        }
    }
    return nullptr;
}

ICommsListener* CSingleMediator::FindListener(IController* owner) {
    for (const Registration& entry : registry) {
        if (entry.owner == owner) {
            return entry.listener;
        }
    }
    return nullptr;
}

bool CSingleMediator::IsRegistered(ICommsListener* listener) const {
    return listener != nullptr &&
           std::any_of(registry.begin(), registry.end(),
                       [listener](const Registration& r) { return r.listener == listener; });
}

void CSingleMediator::RegisterListener(IController* owner, ICommsListener* listener) {
    if (listener == nullptr || IsRegistered(listener)) {
        return;
    }
    registry.push_back({listener, owner});
}

void CSingleMediator::UnregisterListener(IController* /*owner*/, ICommsListener* listener) {
    auto entry = std::find_if(registry.begin(), registry.end(),
                              [listener](const Registration& r) { return r.listener == listener; });
    if (entry == registry.end()) {
        return;
    }
    registry.erase(entry);
    for (auto* queue : {&inbound, &outbound}) {
        for (auto it = queue->begin(); it != queue->end();) {
            ICommsCommand* envelope = *it;
            if (envelope != nullptr && envelope->target == listener) {
                Discard(envelope);
                it = queue->erase(it);
                continue;
            }
            if (envelope != nullptr && envelope->source == listener) {
                envelope->source = nullptr;
            }
            ++it;
        }
    }
}
