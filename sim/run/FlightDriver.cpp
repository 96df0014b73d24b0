/*
 * Carries a vessel through one time step of the flight model: the host's state is copied into a
 * model record, stepped toward the current targets and written back as the returned event demands.
 * A vessel without a body is left as it is, since the step needs the body's radius.
 */
#include "sim/run/FlightDriver.h"

#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Vessel.h"

namespace zsim {

FlightDriver::FlightDriver(std::vector<PadSpot> pads, std::vector<zsim::Base*> bases,
                           FlightTargets targets)
    : pads_(std::move(pads)), bases_(std::move(bases)), targets_(targets) {}

void FlightDriver::Advance(zsim::Vessel& vessel, double, double dt) {
    const zsim::VesselState& st = vessel.State();
    if (!st.body)
        return;
    FlightState s;
    s.pos = {st.lat, st.lng};
    s.alt = st.alt;
    s.heading = st.heading;
    s.airspeed = st.airspeed;
    s.verticalSpeed = st.verticalSpeed;
    s.landed = st.status == kFlightStatusLanded;
    bool wasLanded = s.landed;
    FlightEvent event = model_.Step(s, targets_, dt, st.body->Radius(), pads_);
    if (wasLanded && event == FlightEvent::None)
        return;  // standing still

    const zsim::Body& body = *st.body;
    // Unlike a touchdown, a lift-off goes on to the writes below, so the vessel also gets the
    // position and speeds of this step.
    if (event == FlightEvent::LiftOff)
        vessel.LiftOff(s.alt);
    if (event == FlightEvent::Touchdown) {
        // A base index outside bases_ means a touchdown away from the pads, where the vessel lands
        // on the spot at altitude 0.
        if (s.base >= 0 && s.base < static_cast<int>(bases_.size())) {
            vessel.LandOnPad(*bases_[static_cast<size_t>(s.base)], s.pad);
        } else {
            vessel.SetPosition(body, s.pos.lat, s.pos.lng, 0.0);
            vessel.LandHere();
        }
        vessel.SetHeading(s.heading);
        return;
    }
    vessel.SetPosition(body, s.pos.lat, s.pos.lng, s.alt);
    vessel.SetHeading(s.heading);
    vessel.SetAirspeed(s.airspeed);
    vessel.SetVerticalSpeed(s.verticalSpeed);
}

}  // namespace zsim
