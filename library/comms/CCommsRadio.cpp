// The VHF radio: tuning, and the listener step its owner's Update drives.
#include "library/comms/CCommsRadio.h"

#include "library/comms/Channels.h"

namespace Corvex::CommsDevices {

namespace {
// Channels above the band that stepping up by at most 20 (1 MHz) can reach: they wrap to 0.
constexpr unsigned kWrapLimit = 660;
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
    Notify();
}

void CCommsRadio::QueueReceived(Corvex::Commands::ITrafficCommand* payload) {
    ICommsListener::QueueReceived(payload);
    Notify();
}

void CCommsRadio::Transmit(Corvex::Interfaces::IController* recipient,
                           Corvex::Commands::ITrafficCommand* payload) {
    ICommsListener::Transmit(recipient, payload);
    Notify();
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
