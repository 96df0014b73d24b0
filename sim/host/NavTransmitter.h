// A navigation radio transmitter: a pad's landing transmitter (ILS), a vessel's transponder, the
// IDS of a docking port, or a free-standing beacon on a body's surface.
//
// Channels run from 0 to 639; the frequency in MHz is 108.00 + 0.05 x channel. The transmitter
// moves with what carries it, so its position is computed from its carrier when asked.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "sim/host/Handles.h"

namespace zsim {

class Base;
class Body;
class Vessel;

enum class NavKind { Ils, Transponder, Ids, Beacon };

constexpr int kNavChannelCount = 640;

// Channel for a frequency in MHz, rounded to the nearest channel; -1 outside the band.
int ChannelFromMHz(double mhz);
double MHzFromChannel(int channel);

class NavTransmitter : public OrbiterNav {
public:
    NavTransmitter(NavKind kind, int channel, double range);

    NavKind Kind() const { return kind_; }
    int Channel() const { return channel_; }
    // False (and no change) for a channel outside 0 to 639.
    bool SetChannel(int channel);
    double FrequencyMHz() const { return MHzFromChannel(channel_); }
    double Range() const { return range_; }
    void SetRange(double range) { range_ = range; }

    // What carries the transmitter; exactly one is set after construction by the world.
    void AttachToPad(const Base* base, int pad);
    void AttachToVessel(const Vessel* vessel);
    void AttachToSurface(const Body* body, double lat, double lng);

    const Base* PadBase() const { return base_; }
    int PadIndex() const { return pad_; }
    const Vessel* Carrier() const { return vessel_; }

    VECTOR3 GlobalPos() const;
    bool InRange(const VECTOR3& gpos) const;
    // "ILS Alpha pad 1", "XPDR GL-01", ... for logs and transcripts.
    std::string Describe() const;

private:
    NavKind kind_;
    int channel_;
    double range_;
    const Base* base_ = nullptr;
    int pad_ = -1;
    const Vessel* vessel_ = nullptr;
    const Body* body_ = nullptr;
    double lat_ = 0.0;
    double lng_ = 0.0;
};

}  // namespace zsim
