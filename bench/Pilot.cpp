/*
 * Simulates one pilot who flies endless rounds at a home base and works the cockpit displays as a
 * person would: contact the tower, land, sign off with ground, depart, sometimes call the planet,
 * fly out and return. Two state machines run side by side: Fly moves the vessel by flight_, while
 * Act feeds new radio lines to Hear and then lets Decide press buttons by phase_. They meet where
 * a clearance heard sets flight_, and where Decide waits for the flight to reach Hover. leg_ tells
 * which station's conversation is running, so that shared phases such as AwaitReply know where to
 * go next. Act has to open the traffic display before anything can be heard or pressed.
 */
#include "bench/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/Geometry.h"
#include "sim/host/Keyboard.h"
#include "sim/host/TextRenderer.h"
#include "sim/host/Vessel.h"
#include "sim/host/World.h"

namespace bench {

namespace {

// File-wide, so one switch turns tracing on or off for every pilot in the process.
bool gTrace = false;

constexpr double kCruiseSpeed = 95.0;  // below the tower's 100 m/s limit
constexpr double kCruiseAlt = 800.0;
constexpr double kClimbRate = 25.0;
constexpr double kHoldRadius = 3000.0;  // no closer without a pad
// Seconds of simulated time in one phase before an unanswered request counts as a stall and is
// tried again.
constexpr double kAnswerTimeout = 60.0;
// Shared by all pilots and read both in the constructor (to draw planetOffset_) and after each
// tower sign-off. Set it before pilots are made, or their offsets are drawn for the old value.
long gPlanetEvery = 4;
constexpr double kPromptTimeout = 30.0;
// Buttons below this index are skipped when looking for a command code, both when checking and
// when pressing.
constexpr int kFirstCommandButton = 6;

// True when the line contains `a` and, if given, also `b`; the two may stand anywhere and in any
// order. The comparison is letter for letter.
bool Has(const std::string& line, const std::string& a, const char* b = nullptr) {
    if (line.find(a) == std::string::npos) {
        return false;
    }
    return b == nullptr || line.find(b) != std::string::npos;
}

}  // namespace

void Pilot::SetTrace(bool on) {
    gTrace = on;
}

void Pilot::SetPlanetEvery(long rounds) {
    // Zero or a negative number becomes 1, because the value is used as a divisor in two
    // remainders; 1 means the planet is called in every round.
    gPlanetEvery = rounds > 0 ? rounds : 1;
}

Pilot::Pilot(zsim::World& world, zsim::Vessel& vessel, zsim::Base& home, Station tower,
             Station ground, Station planet, std::uint64_t seed, double openAt, SignedOnFn signedOn)
    : world_(&world),
      vessel_(&vessel),
      home_(&home),
      tower_(std::move(tower)),
      ground_(std::move(ground)),
      planet_(std::move(planet)),
      name_(vessel.Name()),
      rng_(seed),
      openAt_(openAt),
      signedOn_(std::move(signedOn)) {
    // The random draws below come from the seeded generator in a fixed order: bearing, planet
    // offset, distance. Reordering them or adding one in between gives other routes for the same
    // seed.
    std::uniform_real_distribution<double> bearing(0.0, 2.0 * zsim::kPi);
    std::uniform_real_distribution<double> distance(11000.0, 16000.0);
    outBearing_ = bearing(rng_);
    // An offset from 0 to gPlanetEvery - 1 shifts the round in which this pilot calls the planet,
    // so pilots with different offsets do not all call in the same round.
    planetOffset_ = static_cast<long>(rng_() % gPlanetEvery);
    outDistance_ = distance(rng_);
    // Start out on the pattern, inbound.
    double lat = 0.0;
    double lng = 0.0;
    zsim::Destination(home.Lat(), home.Lng(), outBearing_, outDistance_, home.Radius(), lat, lng);
    vessel.SetPosition(home.GetBody(), lat, lng, kCruiseAlt);
    // The start point lies on outBearing_ as seen from the base, so the opposite heading points
    // the vessel back at it.
    vessel.SetHeading(zsim::WrapHeading(outBearing_ + zsim::kPi));
    vessel.SetAirspeed(0.0);
    flight_ = Flight::Inbound;
}

zsim::Display& Pilot::TrafficDisplay() const {
    return vessel_->GetDisplay(0);
}

zsim::Display& Pilot::RadioDisplay() const {
    return vessel_->GetDisplay(1);
}

const char* Pilot::PhaseName() const {
    switch (phase_) {
        case Phase::Closed:
            return "Closed";
        case Phase::AwaitPrompt:
            return "AwaitPrompt";
        case Phase::AwaitReply:
            return "AwaitReply";
        case Phase::RequestApproach:
            return "RequestApproach";
        case Phase::AwaitGranted:
            return "AwaitGranted";
        case Phase::AwaitPad:
            return "AwaitPad";
        case Phase::Final:
            return "Final";
        case Phase::TuneGround:
            return "TuneGround";
        case Phase::GroundSignOff:
            return "GroundSignOff";
        case Phase::AwaitSignedOff:
            return "AwaitSignedOff";
        case Phase::TuneTower:
            return "TuneTower";
        case Phase::SelectBase:
            return "SelectBase";
        case Phase::RequestDeparture:
            return "RequestDeparture";
        case Phase::AwaitTakeoff:
            return "AwaitTakeoff";
        case Phase::AwaitProceed:
            return "AwaitProceed";
        case Phase::TowerSignOff:
            return "TowerSignOff";
        case Phase::TunePlanet:
            return "TunePlanet";
        case Phase::RequestDistance:
            return "RequestDistance";
        case Phase::AwaitDistance:
            return "AwaitDistance";
        case Phase::PlanetSignOff:
            return "PlanetSignOff";
        case Phase::Outbound:
            return "Outbound";
        case Phase::Retune:
            return "Retune";
    }
    return "?";
}

// ---- flying ------------------------------------------------------------------------------------

double Pilot::DistanceToHome() const {
    const zsim::VesselState& s = vessel_->State();
    return zsim::SurfaceDistance(s.lat, s.lng, home_->Lat(), home_->Lng(), home_->Radius());
}

// Advances the flight by one step of dt seconds and never touches the conversation. dt must be
// above zero, since the vertical speed is worked out as height change over dt.
void Pilot::Fly(double /*simt*/, double dt) {
    const zsim::VesselState& s = vessel_->State();
    const double radius = home_->Radius();
    // Takes one step towards a target and returns the distance still left. The step is cut to the
    // remaining distance, so the vessel cannot overshoot, and on arrival the result is exactly 0.
    // Height moves on its own by at most climb * dt: at 20 m/s and dt = 0.5 that is 10 m per call.
    auto move = [&](double targetLat, double targetLng, double speed, double targetAlt,
                    double climb) {
        const double d = zsim::SurfaceDistance(s.lat, s.lng, targetLat, targetLng, radius);
        const double bearing = zsim::Bearing(s.lat, s.lng, targetLat, targetLng);
        const double step = std::min(d, speed * dt);
        double lat = s.lat;
        double lng = s.lng;
        // With no distance to cover the bearing has no meaning, so position and heading are left
        // as they were.
        if (step > 0.0) {
            zsim::Destination(s.lat, s.lng, bearing, step, radius, lat, lng);
            vessel_->SetHeading(bearing);
        }
        double alt = s.alt;
        const double dz = std::clamp(targetAlt - alt, -climb * dt, climb * dt);
        alt += dz;
        vessel_->SetPosition(home_->GetBody(), lat, lng, alt);
        vessel_->SetAirspeed(step > 0.0 ? speed : 0.0);
        vessel_->SetVerticalSpeed(dz / dt);
        return d - step;
    };

    switch (flight_) {
        case Flight::Hover:
        case Flight::Landed:
            if (s.airspeed != 0.0) {
                vessel_->SetAirspeed(0.0);
            }
            break;
        case Flight::Inbound: {
            const double d = DistanceToHome();
            // Nothing in this function ends the hold. The vessel stays here until Hear reads a pad
            // clearance and switches flight_ to ToPad.
            if (d <= kHoldRadius) {
                vessel_->SetAirspeed(0.0);  // holding until a pad is given
                break;
            }
            move(home_->Lat(), home_->Lng(), kCruiseSpeed, kCruiseAlt, 20.0);
            break;
        }
        case Flight::ToPad: {
            const zsim::Pad& pad = home_->PadAt(pad_);
            const double d = zsim::SurfaceDistance(s.lat, s.lng, pad.lat, pad.lng, radius);
            // Slowing down over the last kilometre: about 40 s from 1 km out to the pad.
            const double speed = d > 1000.0 ? kCruiseSpeed : std::max(8.0, d / 10.0);
            // The target height falls with the distance, a slope of 1 in 10: still 800 m at 8 km,
            // 300 m at the 3 km hold radius, 50 m at 500 m.
            const double alt = std::min(kCruiseAlt, d * 0.1);
            const double left = move(pad.lat, pad.lng, speed, alt, 30.0);
            // The floor of 8 m/s above makes sure this point is reached; with d / 10 alone the
            // vessel would slow down for ever. LandOnPad takes the zero-based pad number, while
            // the trace prints the number as spoken.
            if (left < 0.5) {
                vessel_->LandOnPad(*home_, pad_);
                flight_ = Flight::Landed;
                if (gTrace) {
                    std::fprintf(stderr, "%9.2f %s landed on pad %d\n", world_->SimTime(),
                                 name_.c_str(), pad_ + 1);
                }
            }
            break;
        }
        case Flight::Climb: {
            // Runs in the first step after the take-off clearance only, while the vessel still
            // counts as landed; the climb below then starts from the lifted position.
            if (s.status == FLIGHTSTATUS_LANDED) {
                vessel_->LiftOff(1.0);
            }
            // Climbs straight up over the pad and stops at 600 m. The vessel stays in Climb at
            // that height until the sign-off with the tower sets Outbound.
            const double alt = std::min(600.0, s.alt + kClimbRate * dt);
            vessel_->SetPosition(home_->GetBody(), s.lat, s.lng, alt);
            vessel_->SetVerticalSpeed(alt < 600.0 ? kClimbRate : 0.0);
            vessel_->SetAirspeed(0.0);
            break;
        }
        case Flight::Outbound: {
            double lat = 0.0;
            double lng = 0.0;
            zsim::Destination(home_->Lat(), home_->Lng(), outBearing_, outDistance_, radius, lat,
                              lng);
            // The last step covers the whole remainder, so the result is exactly 0 on arrival.
            // Hover is the signal that Decide waits for in Phase::Outbound.
            if (move(lat, lng, kCruiseSpeed, kCruiseAlt, 20.0) <= 0.0) {
                flight_ = Flight::Hover;
            }
            break;
        }
    }
}

// ---- hearing -----------------------------------------------------------------------------------

std::vector<std::string> Pilot::NewLines() {
    // The annotation shows the newest lines of a scrolling buffer; what is new is what follows
    // the longest tail of the old lines that the new lines begin with.
    std::vector<std::string> now;
    const zsim::Annotation* note = world_->AsAnnotation(note_);
    if (note != nullptr) {
        const std::string& text = note->Text();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            now.emplace_back(text, start, end - start);
            start = end + 1;
        }
    }
    std::vector<std::string> fresh;
    std::size_t skip = 0;
    // Tries the longest overlap first. With old lines A, B, C and new lines B, C, D, skip 0 fails,
    // skip 1 matches B, C, and only D is fresh. At the last skip the overlap is empty and matches
    // trivially, so a completely replaced text is returned whole.
    for (; skip <= lines_.size(); ++skip) {
        const std::size_t overlap = lines_.size() - skip;
        // An overlap longer than the new text would make std::equal read past the end of `now`.
        if (overlap > now.size()) {
            continue;
        }
        if (std::equal(lines_.begin() + static_cast<std::ptrdiff_t>(skip), lines_.end(),
                       now.begin())) {
            fresh.assign(now.begin() + static_cast<std::ptrdiff_t>(overlap), now.end());
            break;
        }
    }
    lines_ = std::move(now);
    return fresh;
}

// Moves the conversation on when the line is the one the current phase waits for. Lines that do
// not name this vessel are dropped first, since other vessels' traffic can show up too. A line
// that fits some other phase is ignored and not kept for later.
void Pilot::Hear(const std::string& line, double simt) {
    if (line.empty() || line.find(name_) == std::string::npos) {
        return;
    }
    if (gTrace) {
        std::fprintf(stderr, "%9.2f %s heard [%s] in %s\n", simt, name_.c_str(), line.c_str(),
                     PhaseName());
    }
    switch (phase_) {
        case Phase::AwaitReply:
            // The reply must carry the name of the station now being called, so an answer to this
            // vessel from another station does not count. Both a first greeting and a welcome back
            // are accepted.
            if (station_ != nullptr && (Has(line, station_->name + " - Roger " + name_) ||
                                        Has(line, station_->name + " - Welcome back " + name_))) {
                ++stats_.contacts;
                // The callback runs before AfterReply, so the pilot is still in AwaitReply and on
                // the old leg step when it is called.
                if (signedOn_) {
                    signedOn_(*this, *station_);
                }
                AfterReply(simt);
            }
            break;
        case Phase::AwaitGranted:
            if (Has(line, name_ + " Permission for approach granted")) {
                SetPhase(Phase::AwaitPad, simt);
            }
            break;
        case Phase::AwaitPad: {
            const std::string cleared = name_ + " You are cleared for Approach to Landing Pad ";
            const std::size_t at = line.find(cleared);
            if (at != std::string::npos) {
                // The spoken number counts from 1: "Landing Pad 3" gives pad_ = 2. Text without a
                // number makes atoi return 0 and pad_ -1, which the range check rejects, and the
                // pilot goes on waiting.
                pad_ = std::atoi(line.c_str() + at + cleared.size()) - 1;
                if (pad_ >= 0 && pad_ < home_->PadCount()) {
                    ++stats_.approaches;
                    flight_ = Flight::ToPad;
                    SetPhase(Phase::Final, simt);
                }
            } else if (Has(line, "No free Landing pad")) {
                std::fprintf(stderr, "%9.2f %s: no free pad at %s\n", simt, name_.c_str(),
                             tower_.name.c_str());
            }
            break;
        }
        case Phase::Final:
            // The odd spelling here and in the take-off line is part of what is matched. Changing
            // it on this side alone would stop the phase from advancing.
            if (Has(line, name_ + " Contact ground for further assitance")) {
                ++stats_.landings;
                SetPhase(Phase::TuneGround, simt);
            }
            break;
        case Phase::AwaitSignedOff:
            if (station_ != nullptr &&
                Has(line, station_->name + " - " + name_ + " Roger. Signing Off")) {
                ++stats_.signOffs;
                AfterSignOff(simt);
            }
            break;
        case Phase::AwaitTakeoff:
            if (Has(line, name_ + " Plase take-off and hold at 500")) {
                flight_ = Flight::Climb;
                SetPhase(Phase::AwaitProceed, simt);
            }
            break;
        case Phase::AwaitProceed:
            if (Has(line, name_ + " Please proceed to")) {
                ++stats_.departures;
                SetPhase(Phase::TowerSignOff, simt);
            }
            break;
        case Phase::AwaitDistance:
            if (Has(line, name_ + " - Distance to")) {
                SetPhase(Phase::PlanetSignOff, simt);
            }
            break;
        default:
            break;
    }
}

// AwaitReply is shared by all legs; leg_ picks the request that follows the greeting. On departure
// the base has to be selected first, from step 0.
void Pilot::AfterReply(double simt) {
    switch (leg_) {
        case Leg::Arrival:
            SetPhase(Phase::RequestApproach, simt);
            break;
        case Leg::Ground:
            SetPhase(Phase::GroundSignOff, simt);
            break;
        case Leg::Departure:
            selectStep_ = 0;
            SetPhase(Phase::SelectBase, simt);
            break;
        case Leg::Planet:
            SetPhase(Phase::RequestDistance, simt);
            break;
    }
}

// Chooses the next leg once a station has confirmed the sign-off. leg_ is set here, ahead of the
// tuning, so that the next station's reply is routed correctly by AfterReply.
void Pilot::AfterSignOff(double simt) {
    switch (leg_) {
        case Leg::Ground:
            leg_ = Leg::Departure;
            SetPhase(Phase::TuneTower, simt);
            break;
        case Leg::Departure:
            // The vessel leaves at once and any talk with the planet goes on in flight.
            flight_ = Flight::Outbound;
            // Every fourth round the pilot talks to the planet on the way out; more would
            // saturate the planet's frequency, which every vessel's COM2 listens to (a radio
            // takes in one transmission per 0.5 s).
            if ((stats_.rounds + planetOffset_) % gPlanetEvery == 0) {
                leg_ = Leg::Planet;
                SetPhase(Phase::TunePlanet, simt);
            } else {
                leg_ = Leg::Arrival;
                SetPhase(Phase::Outbound, simt);
            }
            break;
        case Leg::Planet:
            leg_ = Leg::Arrival;
            SetPhase(Phase::Outbound, simt);
            break;
        case Leg::Arrival:
            break;
    }
}

// ---- acting ------------------------------------------------------------------------------------

void Pilot::SetPhase(Phase phase, double simt) {
    if (gTrace) {
        // PhaseName reads phase_, so the lambda puts the new phase in for a moment to get its name
        // and then restores the old one.
        std::fprintf(stderr, "%9.2f %s %s -> %s\n", simt, name_.c_str(), PhaseName(), [&] {
            Phase saved = phase_;
            phase_ = phase;
            const char* n = PhaseName();
            phase_ = saved;
            return n;
        }());
    }
    phase_ = phase;
    phaseTime_ = simt;
    nextInput_ = simt + Reaction();
}

// Counts a failed wait and goes back to the phase from which the step can be repeated. leg_ and
// station_ stay as they are, so the retry addresses the same station.
void Pilot::Stall(Phase back, double simt) {
    ++stats_.stalls;
    if (gTrace) {
        std::fprintf(stderr, "%9.2f %s stalled in %s; the display shows:\n%s\n", simt,
                     name_.c_str(), PhaseName(),
                     zsim::TextRenderer::Text(TrafficDisplay().Surface()).c_str());
    }
    if (back == Phase::Retune) {
        com1_ = -1;  // read the display again
    }
    SetPhase(back, simt);
}

double Pilot::Reaction() {
    std::uniform_real_distribution<double> reaction(0.4, 1.5);
    return reaction(rng_);
}

// Looks at the labels as last drawn, without a redraw, which makes it cheap enough to ask on each
// decision.
bool Pilot::Offers(const char* code) const {
    const auto& labels = TrafficDisplay().ButtonLabels();
    for (int b = kFirstCommandButton; b < zsim::Display::kButtonCount; ++b) {
        if (labels[static_cast<std::size_t>(b)] == code) {
            return true;
        }
    }
    return false;
}

// Presses the button that carries the code and tells whether it did. False means nothing was
// pressed, so the caller can stay in its phase and try again at a later call.
bool Pilot::PressCode(const char* code) {
    zsim::Display& display = TrafficDisplay();
    if (!Offers(code)) {
        return false;
    }
    // The labels are those of the last redraw, up to a second old, and the offered list may
    // have changed since: a careful look (a redraw) before pressing.
    display.Redraw();
    const auto& labels = display.ButtonLabels();
    // Searches afresh because the redraw may have moved the code to another button or removed it.
    for (int b = kFirstCommandButton; b < zsim::Display::kButtonCount; ++b) {
        if (labels[static_cast<std::size_t>(b)] == code) {
            display.PressButton(b);
            return true;
        }
    }
    return false;
}

// False when the character has no key (code 0) or when the display does not take the key.
bool Pilot::Key(zsim::Display& display, char c) {
    const DWORD key = zsim::KeyForChar(c);
    return key != 0 && display.PressKey(key);
}

bool Pilot::ReadCom1() {
    // " COM1: 118.00 MHz" on the second row of the Comms Radio display.
    const std::vector<std::string> rows = zsim::TextRenderer::Rows(RadioDisplay().Surface());
    if (rows.size() < 2) {
        return false;
    }
    const std::size_t at = rows[1].find("COM1:");
    if (at == std::string::npos) {
        return false;
    }
    // The 5 skips "COM1:". atof returns 0 when no number follows, and the check below turns that
    // into a failed read.
    const double mhz = std::atof(rows[1].c_str() + at + 5);
    if (mhz < 107.0) {
        return false;
    }
    // Channels are 0.05 MHz apart counted from 108.00, so 118.00 MHz is channel 200. Rounding is
    // needed because 0.05 has no exact binary form, and cutting off could land one channel too
    // low.
    com1_ = static_cast<int>(std::lround((mhz - 108.0) / 0.05));
    return true;
}

// Called with the current simulated time. The first call at or after openAt_ opens the display;
// later calls listen first and then decide.
void Pilot::Act(double simt) {
    if (phase_ == Phase::Closed) {
        if (simt < openAt_) {
            return;
        }
        zsim::Display& display = TrafficDisplay();
        if (!display.Open("Traffic Control")) {
            std::fprintf(stderr, "%s: cannot open the display: %s\n", name_.c_str(),
                         display.LastError().c_str());
            std::abort();
        }
        // The controller made for this vessel created the annotation while the host called on
        // the vessel's behalf.
        for (const auto& note : world_->Annotations()) {
            if (!note->Deleted() && note->Owner() == vessel_) {
                note_ = note.get();
            }
        }
        station_ = &tower_;
        leg_ = Leg::Arrival;
        SetPhase(Phase::AwaitPrompt, simt);
        return;
    }
    // Listening is not held up by the reaction time. When a line changes the phase, SetPhase moves
    // nextInput_ at least 0.4 s ahead, so the answer to it is not pressed in this same call.
    if (heard_) {
        heard_ = false;
        for (const std::string& line : NewLines()) {
            Hear(line, simt);
        }
    }
    if (simt < nextInput_) {
        return;
    }
    Decide(simt);
}

void Pilot::Decide(double simt) {
    const double age = PhaseAge(simt);
    // Changes phase only if the button was really pressed, so a code not yet offered is simply
    // looked for again in the next call. The callers set station_ after a successful press.
    auto press = [&](const char* code, Phase next) {
        if (PressCode(code)) {
            SetPhase(next, simt);
            return true;
        }
        return false;
    };
    switch (phase_) {
        case Phase::Closed:
            break;
        case Phase::AwaitPrompt:
            // The contact button appearing is the sign that the tuned controller has been found.
            if (press("CNTC", Phase::AwaitReply)) {
                break;
            }
            if (age > kPromptTimeout) {
                // The COM change did not bring up the expected controller: tune by hand.
                nudge_ = true;
                Stall(Phase::Retune, simt);
            }
            break;
        case Phase::AwaitReply:
            if (age > kAnswerTimeout) {
                // Back to the prompt and not to the radio: the contact is asked for again on the
                // frequency already tuned.
                Stall(Phase::AwaitPrompt, simt);
            }
            break;
        case Phase::RequestApproach:
            // When the code is not offered in time, re-entering the same phase counts the stall
            // and restarts the clock; nothing has been transmitted.
            if (!press("ACLR", Phase::AwaitGranted) && age > kAnswerTimeout) {
                Stall(Phase::RequestApproach, simt);
            }
            break;
        case Phase::AwaitGranted:
            if (age > kAnswerTimeout) {
                Stall(Phase::RequestApproach, simt);
            }
            break;
        case Phase::AwaitPad:
        case Phase::Final:
            // Waiting for a pad or flying the final can rightly take long, hence the limit of ten
            // minutes. The phase is kept and only the clock restarts, so a lasting wait is counted
            // once per ten minutes.
            if (age > 600.0) {
                ++stats_.stalls;
                std::fprintf(stderr, "%9.2f %s: stuck in %s\n", simt, name_.c_str(), PhaseName());
                phaseTime_ = simt;
            }
            break;
        case Phase::TuneGround:
            // This press both tunes the radio and leaves the Arrival leg. For the tower and the
            // planet leg_ was already set by AfterSignOff.
            if (press("SCOM", Phase::AwaitPrompt)) {
                station_ = &ground_;
                leg_ = Leg::Ground;
                promptFrom_ = Phase::TuneGround;
            }
            break;
        case Phase::GroundSignOff:
            if (press("SO", Phase::AwaitSignedOff)) {
                station_ = &ground_;
            }
            break;
        case Phase::AwaitSignedOff:
            if (age > kAnswerTimeout) {
                // The sign-off has to be repeated to the station it was meant for, which follows
                // from the leg. Arrival never gets here, as that leg has no sign-off of its own.
                Stall(leg_ == Leg::Ground      ? Phase::GroundSignOff
                      : leg_ == Leg::Departure ? Phase::TowerSignOff
                                               : Phase::PlanetSignOff,
                      simt);
            }
            break;
        case Phase::TuneTower:
            if (press("SCOM", Phase::AwaitPrompt)) {
                station_ = &tower_;
                promptFrom_ = Phase::TuneTower;
            }
            break;
        case Phase::SelectBase: {
            // Main page -> Information -> Base List; the first line is the nearest base (this
            // one); Return selects it and goes back to the main page. The highlight follows the
            // cursor when the list is drawn, so Return waits for a redraw.
            zsim::Display& display = TrafficDisplay();
            // One key per call, 0.1 s apart; nextInput_ is set directly to bypass the random
            // reaction time. Step 3 presses nothing and only lets time pass for the redraw. At
            // step 5 the default branch moves on.
            switch (selectStep_) {
                case 0:
                    Key(display, 'I');
                    break;
                case 1:
                    Key(display, 'B');
                    break;
                case 2:
                    Key(display, '.');
                    break;
                case 3:
                    break;  // drawn in this step's display pass
                case 4:
                    display.PressKey(zsim::KeyForName("Return"));
                    break;
                default:
                    SetPhase(Phase::RequestDeparture, simt);
                    return;
            }
            ++selectStep_;
            nextInput_ = simt + 0.1;
            break;
        }
        case Phase::RequestDeparture:
            if (!press("DCLR", Phase::AwaitTakeoff) && age > kAnswerTimeout) {
                Stall(Phase::RequestDeparture, simt);
            }
            break;
        case Phase::AwaitTakeoff:
            if (age > kAnswerTimeout) {
                // A missing take-off clearance restarts from the base selection, so the step
                // counter must go back to 0 or the keys would be skipped.
                selectStep_ = 0;
                Stall(Phase::SelectBase, simt);
            }
            break;
        case Phase::AwaitProceed:
            if (age > 300.0) {
                ++stats_.stalls;
                phaseTime_ = simt;
            }
            break;
        case Phase::TowerSignOff:
            if (press("SO", Phase::AwaitSignedOff)) {
                station_ = &tower_;
            }
            break;
        case Phase::TunePlanet:
            if (press("SCOM", Phase::AwaitPrompt)) {
                station_ = &planet_;
                promptFrom_ = Phase::TunePlanet;
            }
            break;
        case Phase::RequestDistance:
            press("RDIS", Phase::AwaitDistance);
            break;
        case Phase::AwaitDistance:
            if (age > kAnswerTimeout) {
                Stall(Phase::RequestDistance, simt);
            }
            break;
        case Phase::PlanetSignOff:
            if (press("SO", Phase::AwaitSignedOff)) {
                station_ = &planet_;
            }
            break;
        case Phase::Outbound:
            // The talk with the planet may end before or after the vessel arrives. Hover is a
            // lasting state, so either order works.
            if (flight_ == Flight::Hover) {
                ++stats_.rounds;
                flight_ = Flight::Inbound;
                station_ = &tower_;
                // Forgets the tracked channel, because the SCOM presses since the last reading
                // changed the radio without updating com1_.
                com1_ = -1;
                nudge_ = true;  // COM1 may still be on the tower: the prompt needs a change
                SetPhase(Phase::Retune, simt);
            }
            break;
        // Tunes COM1 by hand, one key per call. com1_ is read from the display once and from then
        // on tracked by arithmetic, so each key press must be matched by the same change to com1_.
        case Phase::Retune: {
            zsim::Display& radio = RadioDisplay();
            if (!radio.IsOpen()) {
                radio.Open("Comms Radio");
                radio.Redraw();
                nextInput_ = simt + 0.1;
                break;
            }
            if (com1_ < 0 && !ReadCom1()) {
                // No delay is set here, so the display is read again in the next call.
                radio.Redraw();
                break;
            }
            if (station_ == nullptr) {
                station_ = &tower_;
            }
            // Only a radio already on the wanted channel needs the detour. One step away makes
            // delta nonzero, and the code below brings it back in the next call.
            if (nudge_ && com1_ == station_->channel) {
                // Already there, but the prompt only comes with a change: off and back.
                nudge_ = false;
                Key(radio, com1_ < 640 ? ']' : '[');
                com1_ += com1_ < 640 ? 1 : -1;
                nextInput_ = simt + 0.1;
                break;
            }
            nudge_ = false;
            const int delta = station_->channel - com1_;
            // Closing the radio display means the next Retune opens and draws it anew.
            if (delta == 0) {
                radio.Close();
                promptFrom_ = Phase::Retune;
                SetPhase(Phase::AwaitPrompt, simt);
                break;
            }
            // A key per step: 1 MHz (20 channels) while far off, then single channels.
            if (delta >= 20) {
                Key(radio, '=');
                com1_ += 20;
            } else if (delta <= -20) {
                Key(radio, '-');
                com1_ -= 20;
            } else if (delta > 0) {
                Key(radio, ']');
                com1_ += 1;
            } else {
                Key(radio, '[');
                com1_ -= 1;
            }
            nextInput_ = simt + 0.1;
            break;
        }
    }
}

}  // namespace bench
