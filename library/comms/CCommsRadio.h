// The VHF radio of every controller: a component of its owner and a listener of the mediator.
#pragma once

#include "library/comms/ICommsListener.h"
#include "library/interfaces/IComponent.h"

namespace Corvex::CommsDevices {

// A VHF radio: a child component of the controller that owns it (the owner's Update drives its
// listener step) and a listener registered with the mediator. The owner registers it right after
// creating it and unregisters it before destroying it; it is destroyed through its component
// side.
class CCommsRadio : public Corvex::Interfaces::IComponent, public ICommsListener {
public:
    // Channel 0, tunable: the radios of an MFD controller.
    explicit CCommsRadio(IMediator* mediator);
    // Tuned to a frequency in MHz, converted without limiting it to 0..640: a traffic
    // controller's radio.
    CCommsRadio(IMediator* mediator, float mhz, bool tunable);

    // component side: Add and Remove do nothing (IComponent's defaults)
    void Update(double simt) override;  // runs the listener step

    int GetChannel() override { return channel; }
    double GetFrequency() const;  // MHz
    // Tunes the radio, wrapping as the tuning buttons step: 641..660 become 0 and anything above
    // 660 (negative values too, taken as unsigned) becomes 640. False when not tunable.
    bool SetChannel(int c);
    bool IsTunable() const { return tunable; }
    // True while a received command waits for the owner's poll (GetNextCommand would return one).
    bool HasReceived() const { return !received.empty(); }
    // True when the listener step would do nothing: nothing to hand over, take in or poll.
    bool IsIdle() const { return inbound.empty() && outbound.empty() && received.empty(); }

    // How many texts overheard on the channel a radio keeps waiting, at most: no more than a pilot
    // could still be shown (the comms history holds 10 lines).
    static constexpr int kKeptOverheard = 10;

    // listener side: as ICommsListener, except that a radio that is handed texts faster than its
    // owner takes them in (a crowded channel) keeps the newest kKeptOverheard overheard ones and
    // drops the older; what is addressed to it is never dropped.
    void ReceiveTransmission(Corvex::Commands::ICommsCommand* envelope) override;

protected:
    void DropOldOverheard();

    int channel;
    bool tunable;
};

}  // namespace Corvex::CommsDevices
