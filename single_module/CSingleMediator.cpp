#include "single_module/CSingleMediator.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/util/Diagnostics.h"
#include "single_module/CSingleCommand.h"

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
    // The copies are plain radio texts as in the two-module build, so they read as that build's
    // copies do: expanded again, one space after every token.
    const char* text = envelope->payload->GetMessage();
    if (text != nullptr && text[0] != '\0') {
        Corvex::Commands::IMessageCommand heard(text);
        target->ReceiveTransmission(
            new ICommsCommand(envelope->source, target, envelope->channel, heard.Clone()));
        ICommsListener* source = envelope->source;
        if (IsRegistered(source)) {
            source->ReceiveTransmission(
                new ICommsCommand(source, source, envelope->channel, heard.Clone()));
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
