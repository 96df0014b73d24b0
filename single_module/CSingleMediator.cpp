#include "single_module/CSingleMediator.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/util/Diagnostics.h"
#include "single_module/CSingleCommand.h"
#include "single_module/CSingleMessage.h"

using Corvex::Commands::ICommsCommand;
using Corvex::CommsDevices::ICommsListener;
using Corvex::Interfaces::IController;

void CSingleMediator::Process() {
    ICommsCommand* envelope = TakeNextPending();
    if (envelope == nullptr) {
        return;
    }
    ICommsListener* target = envelope->target;
    if (envelope->payload == nullptr || !IsRegistered(target)) {
        Corvex::Commands::DisposePayload(envelope->payload);
        delete envelope;
        return;
    }

    // Both ends hear the text first: the addressee's radio executes one envelope per step, so the
    // text is in its received queue a step before the transmission itself.
    const char* text = envelope->payload->GetMessage();
    if (text != nullptr && text[0] != '\0') {
        target->ReceiveTransmission(new ICommsCommand(envelope->source, target, envelope->channel,
                                                      new CSingleMessage(text)));
        ICommsListener* source = envelope->source;
        if (IsRegistered(source)) {
            source->ReceiveTransmission(
                new ICommsCommand(source, source, envelope->channel, new CSingleMessage(text)));
        }
    }
    if (Corvex::Diagnostics::Sink() != nullptr) {
        auto* carried = dynamic_cast<CSingleCommand*>(envelope->payload);
        // No channel decides here: whatever reaches the mediator is delivered.
        Report(envelope, text != nullptr ? text : "",
               carried != nullptr && carried->IsRequest() ? "request" : "message", true);
    }
    target->ReceiveTransmission(envelope);
}

void CSingleMediator::UnregisterListener(IController* /*owner*/, ICommsListener* listener) {
    if (Forget(listener)) {
        DropPendingOf(listener, true);
    }
}
