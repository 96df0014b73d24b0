/*
 * Queues a transmission addressed to one listener, taking charge of the payload even when it
 * cannot be sent.
 */
#include "single_module/CSingleRadio.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"

void CSingleRadio::Transmit(Corvex::CommsDevices::ICommsListener* target,
                            Corvex::Commands::ITrafficCommand* payload) {
    if (payload == nullptr) {
        return;
    }
    // The caller does not get the payload back, so it is disposed of here instead of leaking.
    if (target == nullptr) {
        Corvex::Commands::DisposePayload(payload);
        return;
    }
    outbound.push_back(new Corvex::Commands::ICommsCommand(this, target, GetChannel(), payload));
}
