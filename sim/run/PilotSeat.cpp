/*
 * Prepares what an automatic pilot works from. Two functions turn host bases into a chart and into
 * the pad spots of the flight model; the seat fills one record of senses from the vessel, the
 * world and both displays at each look, then asks the pilot for a decision. The record and the
 * captures stay in the seat between looks, so unchanged annotation text need not be read again.
 */
#include "sim/run/PilotSeat.h"

#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/NavTransmitter.h"
#include "sim/host/Vessel.h"
#include "sim/host/World.h"

namespace zsim {

Chart ChartOf(const std::vector<Base*>& bases) {
    Chart chart;
    for (const Base* base : bases) {
        ChartBase entry{base->Name(), base->GetBody().Name(), {base->Lat(), base->Lng()}, {}};
        for (int p = 0; p < base->PadCount(); ++p) {
            const Pad& pad = base->PadAt(p);
            std::optional<double> ils;
            // A pad without a transmitter keeps an empty frequency. Channel 42 gives 108.0 + 0.05
            // * 42 = 110.1 MHz.
            if (pad.ils != nullptr)
                ils = 108.0 + 0.05 * pad.ils->Channel();
            entry.pads.push_back({{pad.lat, pad.lng}, ils});
        }
        chart.bases.push_back(std::move(entry));
    }
    return chart;
}

std::vector<PadSpot> PadsOf(const std::vector<Base*>& bases) {
    std::vector<PadSpot> pads;
    for (size_t b = 0; b < bases.size(); ++b) {
        for (int p = 0; p < bases[b]->PadCount(); ++p) {
            const Pad& pad = bases[b]->PadAt(p);
            PadSpot spot;  // with the flight model's own radius of a pad
            // The index is the place in this list, so whoever looks the base up again needs the
            // same list in the same order.
            spot.base = static_cast<int>(b);
            spot.pad = p;
            spot.pos = {pad.lat, pad.lng};
            pads.push_back(spot);
        }
    }
    return pads;
}

PilotSeat::PilotSeat(std::unique_ptr<AutoPilot> pilot) : pilot_(std::move(pilot)) {}

PilotDecision PilotSeat::Look(const World& world, Vessel& vessel) {
    // Every field is set afresh; the strings and the list keep their buffers from look to look.
    PilotSenses& s = senses_;
    const VesselState& st = vessel.State();
    s.time = world.SimTime();
    s.pos = {st.lat, st.lng};
    s.alt = st.alt;
    s.heading = st.heading;
    s.airspeed = st.airspeed;
    s.landed = st.status == kFlightStatusLanded;
    s.nav.clear();
    for (int r = 0; r < vessel.NavReceiverCount(); ++r)
        s.nav.push_back(108.0 + 0.05 * vessel.NavChannel(r));
    s.body.clear();
    s.bodyRadius = 0.0;
    if (st.body) {
        s.body = st.body->Name();
        s.bodyRadius = st.body->Radius();
    }
    s.focus = annotationWithoutFocus_ || world.Focus() == &vessel;
    // The text is read again only when the vessel's annotations changed since the last look.
    if (notesOf_ != &vessel || notesVersion_ != vessel.NotesVersion()) {
        // Vessel and version are remembered together, since a version number alone does not tell
        // whose annotations it counts.
        world.AnnotationTextOf(vessel, s.annotation);
        notesOf_ = &vessel;
        notesVersion_ = vessel.NotesVersion();
    }
    s.annotationVersion = notesVersion_;
    // Cleared first, so that a closed display reaches the pilot as null and not as the screen of
    // an earlier look.
    s.display1 = nullptr;
    s.display2 = nullptr;
    for (int i = 0; i < 2; ++i) {
        Display& d = vessel.GetDisplay(i);
        if (!d.IsOpen())
            continue;
        (i == 0 ? s.display1 : s.display2) = &CaptureDisplayCached(d, screens_[i]);
    }
    return pilot_->Look(s);
}

}  // namespace zsim
