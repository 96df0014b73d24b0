// The listener queues: transmitting, receiving, and the listener step that moves envelopes on.
#include "library/comms/ICommsListener.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/ITrafficCommand.h"
#include "library/comms/IMediator.h"

namespace Corvex::CommsDevices {

using Corvex::Commands::DisposePayload;
using Corvex::Commands::ICommsCommand;
using Corvex::Commands::ITrafficCommand;

namespace {

void Release(std::deque<ICommsCommand*>& queue) {
    for (ICommsCommand* envelope : queue) {
        if (envelope != nullptr) {
            DisposePayload(envelope->payload);
            delete envelope;
        }
    }
    queue.clear();
}

}  // namespace

ICommsListener::~ICommsListener() {
    // Whatever is still queued here was never handled by anybody: the envelopes end with this
    // listener, and their payloads with them (except command lists, which their record owns).
    Release(inbound);
    Release(outbound);
    for (ITrafficCommand* payload : received) {
        DisposePayload(payload);
    }
}

void ICommsListener::ReceiveTransmission(ICommsCommand* envelope) {
    if (envelope != nullptr) {
        inbound.push_back(envelope);
    }
}

void ICommsListener::QueueReceived(ITrafficCommand* payload) {
    if (payload != nullptr) {
        received.push_back(payload);
    }
}

int ICommsListener::GetChannel() {
    return 0;
}

int ICommsListener::ReservedQuery() {
    return 0;
}

void ICommsListener::Transmit(Corvex::Interfaces::IController* recipient,
                              ITrafficCommand* payload) {
    if (payload == nullptr) {
        return;
    }
    ICommsListener* target = mediator != nullptr ? mediator->FindListener(recipient) : nullptr;
    if (target == nullptr) {
        // Nobody listens for the recipient: the command is lost and the sender is not told.
        DisposePayload(payload);
        return;
    }
    // The channel is taken now; the mediator delivers only if the target is still on it then.
    outbound.push_back(new ICommsCommand(this, target, GetChannel(), payload));
}

void ICommsListener::DropTrafficOf(Corvex::Interfaces::IController* party) {
    if (party == nullptr) {
        return;
    }
    const auto involves = [party](const ITrafficCommand* payload) {
        return payload != nullptr && (payload->sender == party || payload->recipient == party);
    };
    for (auto* queue : {&inbound, &outbound}) {
        std::erase_if(*queue, [&](ICommsCommand* envelope) {
            if (envelope == nullptr || !involves(envelope->payload)) {
                return false;
            }
            DisposePayload(envelope->payload);
            delete envelope;
            return true;
        });
    }
    std::erase_if(received, [&](ITrafficCommand* payload) {
        if (!involves(payload)) {
            return false;
        }
        DisposePayload(payload);
        return true;
    });
}

ITrafficCommand* ICommsListener::GetNextCommand() {
    if (received.empty()) {
        return nullptr;
    }
    ITrafficCommand* payload = received.front();
    received.pop_front();
    return payload;
}

void ICommsListener::Process() {
    // One transmission out and one in per step: the owner's update runs this first, so what it
    // queued last step reaches the mediator now and is distributed in the next step.
    if (!outbound.empty()) {
        ICommsCommand* envelope = outbound.front();
        outbound.pop_front();
        if (mediator != nullptr) {
            mediator->ReceiveTransmission(envelope);
        } else {
            DisposePayload(envelope->payload);
            delete envelope;
        }
    }
    if (!inbound.empty()) {
        ICommsCommand* envelope = inbound.front();
        inbound.pop_front();
        // The payload moves on to `received`; the envelope has served its purpose.
        envelope->Execute();
        delete envelope;
    }
}

}  // namespace Corvex::CommsDevices
