// The VHF radio: tuning, and the listener step its owner's Update drives.
#include "library/comms/CCommsRadio.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/ITrafficCommand.h"
#include "library/comms/Channels.h"

namespace Corvex::CommsDevices {

namespace {
// Channels above the band that stepping up by at most 20 (1 MHz) can reach: they wrap to 0.
constexpr unsigned kWrapLimit = 660;

// The mediator's copies of what others hear carry the text alone: no sender, no recipient.
// Everything sent to somebody names its sender, and the copy of a text meant for this radio's
// owner (a tower's procedure text, which the tower transmits to itself) names its recipient.
bool IsOverheard(const Corvex::Commands::ITrafficCommand* payload) {
    return payload != nullptr && payload->sender == nullptr && payload->recipient == nullptr;
}
}  // namespace

CCommsRadio::CCommsRadio(IMediator* mediator)
    : ICommsListener(mediator), channel(0), tunable(true) {}

CCommsRadio::CCommsRadio(IMediator* mediator, float mhz, bool tunable)
    : ICommsListener(mediator), channel(FrequencyToChannel(mhz)), tunable(tunable) {}

void CCommsRadio::Update(double /*simt*/) {
    Process();
}

void CCommsRadio::ReceiveTransmission(Corvex::Commands::ICommsCommand* envelope) {
    ICommsListener::ReceiveTransmission(envelope);
    if (envelope != nullptr && IsOverheard(envelope->payload)) {
        DropOldOverheard();
    }
}

void CCommsRadio::DropOldOverheard() {
    // Oldest first: what waits for the owner's poll came in before what waits to be taken in.
    int kept = 0;
    for (Corvex::Commands::ITrafficCommand* payload : received) {
        kept += IsOverheard(payload) ? 1 : 0;
    }
    for (Corvex::Commands::ICommsCommand* envelope : inbound) {
        kept += envelope != nullptr && IsOverheard(envelope->payload) ? 1 : 0;
    }
    for (auto it = received.begin(); kept > kKeptOverheard && it != received.end();) {
        if (IsOverheard(*it)) {
            Corvex::Commands::DisposePayload(*it);
            it = received.erase(it);
            --kept;
        } else {
            ++it;
        }
    }
    for (auto it = inbound.begin(); kept > kKeptOverheard && it != inbound.end();) {
        if (*it != nullptr && IsOverheard((*it)->payload)) {
            Corvex::Commands::DisposePayload((*it)->payload);
            delete *it;
            it = inbound.erase(it);
            --kept;
        } else {
            ++it;
        }
    }
}

double CCommsRadio::GetFrequency() const {
    return ChannelToFrequency(channel);
}

bool CCommsRadio::SetChannel(int c) {
    if (!tunable) {
        return false;
    }
    // Taken as unsigned so that stepping down from 0 lands far above the band and wraps to 640.
    unsigned value = static_cast<unsigned>(c);
    if (value > kWrapLimit) {
        value = kMaxChannel;
    }
    channel = value <= static_cast<unsigned>(kMaxChannel) ? static_cast<int>(value) : 0;
    return true;
}

}  // namespace Corvex::CommsDevices
