#include "sim/pilot/AutoPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace zsim {

namespace {

// What a heard line says, parsed once for all the pilots that hear it: on a crowded frequency
// every pilot hears every line. ParseHeard depends on the line and the cut alone, so a line
// parsed before reads the same again. A small table per thread, one line per slot, the newest
// line in a slot replacing the one before.
const HeardText& ParseHeardOnce(const std::string& line, Cut cut) {
    struct Slot {
        bool used = false;
        Cut cut = Cut::None;
        std::string line;
        HeardText heard;
    };
    thread_local std::array<Slot, 512> slots;
    const std::size_t key = std::hash<std::string>{}(line) ^ static_cast<std::size_t>(cut);
    Slot& slot = slots[key % slots.size()];
    if (!slot.used || slot.cut != cut || slot.line != line) {
        slot.used = true;
        slot.cut = cut;
        slot.line = line;
        slot.heard = ParseHeard(line, cut);
    }
    return slot.heard;
}

constexpr double kReaction = 1.0;  // s from hearing or seeing something to doing something about it
constexpr double kPace = 0.8;      // s between two presses
constexpr double kRetry = 45.0;    // s before a request without answer is made again
constexpr double kListWait = 20.0;        // s to wait for an expected command to be offered
constexpr double kHoverAlt = 25.0;        // m over the pad
constexpr double kCruiseSpeed = 120.0;    // m/s between bases when nothing else is known
constexpr double kCruiseAlt = 1200.0;     // m between bases
constexpr double kBraking = 1.25;         // m/s²: the deceleration the pilot plans with
constexpr double kTurningRadius = 100.0;  // m from a round's turning point: turn back
const Rgb kHighlight = kHighlightColour;

std::string After(const std::string& text, const std::string& prefix) {
    size_t at = text.find(prefix);
    if (at == std::string::npos)
        return {};
    std::string rest = text.substr(at + prefix.size());
    size_t first = rest.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rest.substr(first);
}

void ReadMain(const ScreenImage& s, MainPage& page) {
    page.valid = true;
    page.state = s.Field(2, 0, s.columns);
    page.controller = After(s.RowText(4), "Controller:");
    page.selectedBase = After(s.RowText(5), "Selected Base:");
}

int FindButton(const ScreenImage& s, const std::string& label) {
    for (int b = 6; b < 12; ++b)
        if (s.labels[static_cast<size_t>(b)] == label)
            return b;
    return -1;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string BaseOfStation(const std::string& station) {
    for (const char* suffix : {"_TWR", "_GND", "_PLN"})
        if (EndsWith(station, suffix))
            return station.substr(0, station.size() - 4);
    return station;
}

PilotInput Key(std::string key) {
    PilotInput in;
    in.kind = PilotInput::Kind::Key;
    in.key = std::move(key);
    return in;
}

PilotInput Open(int display) {
    PilotInput in;
    in.kind = PilotInput::Kind::Open;
    in.display = display;
    in.mode = "Traffic Control";
    return in;
}

// The speed from which the pilot can still stop within `distance`.
double StoppingSpeed(double distance) {
    return std::sqrt(2.0 * kBraking * std::max(0.0, distance));
}

}  // namespace

const ChartBase* Chart::Find(const std::string& name) const {
    for (const ChartBase& b : bases)
        if (b.name == name)
            return &b;
    return nullptr;
}

AutoPilot::AutoPilot(std::string vessel, std::optional<std::string> destination, Chart chart,
                     FlightTargets cruise)
    : vessel_(std::move(vessel)),
      destination_(std::move(destination)),
      chart_(std::move(chart)),
      cruise_(cruise) {}

const char* AutoPilot::PhaseName() const {
    switch (phase_) {
        case Phase::Boot:
            return "boot";
        case Phase::Connecting:
            return "connecting";
        case Phase::Contacting:
            return "contacting";
        case Phase::RequestingApproach:
            return "requesting approach";
        case Phase::Approaching:
            return "approaching";
        case Phase::Holding:
            return "holding";
        case Phase::Final:
            return "final";
        case Phase::OverPad:
            return "over pad";
        case Phase::Landing:
            return "landing";
        case Phase::Landed:
            return "landed";
        case Phase::SwitchingToGround:
            return "switching to ground";
        case Phase::SigningOff:
            return "signing off";
        case Phase::SwitchingToTower:
            return "switching to tower";
        case Phase::SelectingDestination:
            return "selecting destination";
        case Phase::RequestingDeparture:
            return "requesting departure";
        case Phase::Departing:
            return "departing";
        case Phase::LeavingTower:
            return "leaving tower";
        case Phase::TuningDestination:
            return "tuning destination";
        case Phase::SwitchingToPlanet:
            return "switching to planet";
        case Phase::AskingDistance:
            return "asking distance";
        case Phase::Outbound:
            return "outbound";
        case Phase::Done:
            return "done";
    }
    return "?";
}

std::vector<std::string> AutoPilot::AppendedLines(const std::vector<std::string>& before,
                                                  const std::vector<std::string>& after) {
    return {after.begin() + static_cast<std::ptrdiff_t>(AppendedFrom(before, after)), after.end()};
}

std::size_t AutoPilot::AppendedFrom(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
    // The smallest shift that lines the old window up with the start of the new one.
    for (size_t shift = 0; shift <= before.size(); ++shift) {
        size_t remaining = before.size() - shift;
        size_t overlap = std::min(remaining, after.size());
        if (!std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(overlap),
                        before.begin() + static_cast<std::ptrdiff_t>(shift))) {
            continue;
        }
        if (overlap < remaining)
            return after.size();  // the new window only lost lines at its end
        return overlap;
    }
    return 0;
}

void AutoPilot::SetPhase(Phase phase, double time) {
    if (phase == phase_)
        return;
    phase_ = phase;
    phaseTime_ = time;
}

void AutoPilot::SetGoal(Goal goal, std::string what, double time) {
    goal_ = goal;
    goalFailed_ = false;
    goalWhat_ = std::move(what);
    goalStep_ = 0;
    lastRequest_ = time;
}

void AutoPilot::See(const PilotSenses& s) {
    const ScreenImage* const images[2] = {s.display1, s.display2};
    for (int i = 0; i < 2; ++i) {
        Seen& seen = seen_[i];
        const ScreenImage* image = images[i];
        if (image != nullptr && image == seen.image && image->capture != 0 &&
            image->capture == seen.capture)
            continue;  // the same capture as at the last look
        seen.image = image;
        seen.capture = image ? image->capture : 0;
        seen.traffic = image && image->mode == "Traffic Control";
        if (image)
            seen.title = image->PageTitle();
        else
            seen.title.clear();
        if (i == 0) {
            main_.valid = false;
            if (OnPage(1, "Main"))
                ReadMain(*image, main_);
        }
    }
}

bool AutoPilot::OnPage(int display, const char* title) const {
    const Seen& seen = seen_[display - 1];
    return seen.image && seen.traffic && seen.title == title;
}

bool AutoPilot::ReadHeardLines(const PilotSenses& s, bool force, std::vector<std::string>& lines) {
    const bool fromHistory = wantsHistory_ && OnPage(2, "Comms History");
    if (fromHistory) {
        const ScreenImage& screen = *s.display2;
        if (!force && linesFromHistory_ && screen.capture != 0 && screen.capture == linesCapture_)
            return false;
        linesFromHistory_ = true;
        linesCapture_ = screen.capture;
        const int rows = std::max(0, screen.rows - 1);
        lines.resize(static_cast<size_t>(rows));
        for (int row = 1; row <= rows; ++row) {
            std::string& raw = lines[static_cast<size_t>(row - 1)];
            raw.assign(static_cast<size_t>(std::max(0, screen.columns)), ' ');
            for (int c = 0; c < screen.columns; ++c)
                raw[static_cast<size_t>(c)] = screen.At(row, c).ch;
        }
        // Rows past the last message are empty; blank messages at the end look the same and carry
        // nothing, so both are dropped alike.
        while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
            lines.pop_back();
        return true;
    }
    if (!force && !linesFromHistory_ &&
        ((s.annotationVersion != 0 && s.annotationVersion == linesAnnotationVersion_) ||
         s.annotation == linesAnnotation_)) {
        linesAnnotationVersion_ = s.annotationVersion;
        return false;
    }
    linesFromHistory_ = false;
    linesCapture_ = 0;
    linesAnnotation_ = s.annotation;
    linesAnnotationVersion_ = s.annotationVersion;
    lines = SplitLines(s.annotation);
    return true;
}

PilotDecision AutoPilot::Look(const PilotSenses& s) {
    PilotDecision decision;
    See(s);

    // Without the focus the annotation stays dark; the comms history on the second display
    // carries the same lines. Lines are read again only when what they come from changed: the
    // same capture or the same text gives the same lines, and so nothing new.
    bool history = !s.focus;
    bool changed = false;
    if (history != wantsHistory_) {
        wantsHistory_ = history;
        ReadHeardLines(s, true, lastLines_);
    } else {
        changed = ReadHeardLines(s, false, lines_);
    }
    if (changed) {
        for (size_t i = AppendedFrom(lastLines_, lines_); i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            // History rows are read whole, blanks and all: a row that reaches the display's edge
            // may have lost its end, in the middle of a word when its last cell is not blank.
            Cut cut = Cut::None;
            if (wantsHistory_ && s.display2 &&
                static_cast<int>(line.size()) >= s.display2->columns && line.size() > 2) {
                if (line.back() != ' ') {
                    cut = Cut::MidWord;
                } else if (line[line.size() - 2] != ' ') {
                    cut = Cut::AtWord;
                }
            }
            HeardText heard = ParseHeardOnce(line, cut);
            if (heard.kind == Heard::Blank)
                continue;
            heard_.push_back(heard);
            if (heard_.size() > kHeardKept)
                heard_.pop_front();
            Hear(heard, s);
            nextAction_ = std::max(nextAction_, s.time + kReaction);
        }
        lastLines_.swap(lines_);
    }

    Decide(s);
    if (s.time >= nextAction_) {
        decision.input = Hands(s);
        if (decision.input) {
            nextAction_ = s.time + kPace;
            // Opening a display is no step of the dialogue; anything else is.
            if (decision.input->kind != PilotInput::Kind::Open)
                fresh_ = fresh_ && phase_ == Phase::Boot;
        }
    }
    decision.targets = Fly(s);
    return decision;
}

void AutoPilot::Hear(const HeardText& h, const PilotSenses& s) {
    bool named = !h.to.empty();
    bool forMe = h.to == vessel_;
    bool followUp = !named && h.from.empty() && lastAddressedToMe_;
    if (named)
        lastAddressedToMe_ = forMe;
    if (!forMe && !followUp)
        return;
    if (fresh_ && (phase_ == Phase::Boot || phase_ == Phase::Connecting)) {
        Recall(h);
        return;
    }

    if (!HearSignOn(h, s) && !HearArrival(h, s))
        HearDeparture(h, s);
}

// Signing on and off, and a controller that lost us. False for any other line.
bool AutoPilot::HearSignOn(const HeardText& h, const PilotSenses& s) {
    switch (h.kind) {
        case Heard::ContactAccepted:
        case Heard::WelcomeBack:
            if (phase_ == Phase::Contacting || phase_ == Phase::Connecting) {
                station_ = h.from;
                ++counts_.contacts;
                AfterContact(h.from, s);
            }
            break;
        case Heard::SignedOff:
            if (phase_ == Phase::SigningOff) {
                ++counts_.signOffs;
                bool fromGround = EndsWith(station_, "_GND");
                std::string here = BaseOfStation(station_);
                if (s.landed && fromGround && DepartureFrom(here)) {
                    SetPhase(Phase::SwitchingToTower, s.time);
                    SetGoal(Goal::Press, "SCOM", s.time);
                } else if (rounds_ && !s.landed) {
                    // Signed off from the planet on the way out.
                    SetPhase(Phase::Outbound, s.time);
                    goal_ = Goal::None;
                } else {
                    SetPhase(Phase::Done, s.time);
                    goal_ = Goal::None;
                }
            } else if (phase_ == Phase::LeavingTower && landingBase_) {
                ++counts_.signOffs;
                LeftTower(s);
            }
            break;
        case Heard::NotIdentified:
        case Heard::NotUnderControl:
            // The controller lost us: sign on again.
            SetPhase(Phase::Connecting, s.time);
            goal_ = Goal::None;
            break;
        default:
            return false;
    }
    return true;
}

// The approach, the landing and the hand-over to ground. False for any other line.
bool AutoPilot::HearArrival(const HeardText& h, const PilotSenses& s) {
    switch (h.kind) {
        case Heard::ApproachGranted:
            if (phase_ == Phase::RequestingApproach) {
                SetPhase(Phase::Approaching, s.time);
                flight_ = Flight::ApproachBase;
                entryAlt_ = s.alt;
            }
            break;
        case Heard::TurnHeading:
        case Heard::ReduceSpeed:
            Instructed(h);
            break;
        case Heard::ClearedApproachPad:
        case Heard::ClearedLanding:
            // A cut history line may have lost the pad's number; the landing transmitter the
            // tower offers tells it then (see Decide).
            if (h.hasNumber)
                pad_ = static_cast<int>(h.number) - 1;
            if (phase_ == Phase::Approaching || phase_ == Phase::RequestingApproach ||
                phase_ == Phase::Holding) {
                if (h.kind == Heard::ClearedApproachPad)
                    ++counts_.approaches;
                SetPhase(Phase::Final, s.time);
                flight_ = Flight::ToPad;
                entryAlt_ = s.alt;
                navTuned_ = false;
            }
            break;
        case Heard::NoFreePad:
            SetPhase(Phase::Holding, s.time);
            flight_ = Flight::Hover;
            break;
        case Heard::HoldPosition:
            if (phase_ == Phase::Final || phase_ == Phase::Landing) {
                SetPhase(Phase::OverPad, s.time);
                flight_ = Flight::OverPad;
            }
            break;
        case Heard::InitiateTouchdown:
            if (phase_ == Phase::OverPad || phase_ == Phase::Final) {
                SetPhase(Phase::Landing, s.time);
                flight_ = Flight::Land;
            }
            break;
        case Heard::Touchdown:
            ++counts_.landings;
            SetPhase(Phase::Landed, s.time);
            flight_ = Flight::Parked;
            speedLimit_.reset();
            toldHeading_.reset();
            groundWanted_ = false;
            break;
        case Heard::ContactGround:
            if (phase_ == Phase::Landed) {
                groundWanted_ = true;
                SetPhase(Phase::SwitchingToGround, s.time);
                SetGoal(Goal::Press, "SCOM", s.time);
            }
            break;
        default:
            return false;
    }
    return true;
}

// The departure from the tower. False for any other line.
bool AutoPilot::HearDeparture(const HeardText& h, const PilotSenses& s) {
    switch (h.kind) {
        case Heard::DepartureGranted:
            if (phase_ == Phase::RequestingDeparture)
                SetPhase(Phase::Departing, s.time);
            break;
        case Heard::TakeOffAndHold:
            if (phase_ == Phase::RequestingDeparture || phase_ == Phase::Departing) {
                SetPhase(Phase::Departing, s.time);
                holdAlt_ = h.number;
                toldHeading_.reset();
                flight_ = Flight::Climb;
            }
            break;
        case Heard::ProceedOwnNavigation:
            if (phase_ == Phase::Departing) {
                ++counts_.departures;
                landingBase_ =
                    chart_.Find(h.base) ? std::optional<std::string>(h.base) : destination_;
                toldHeading_.reset();
                speedLimit_.reset();
                flight_ = Flight::Cruise;
                SetPhase(Phase::LeavingTower, s.time);
                SetGoal(Goal::Press, "SO", s.time);
            }
            break;
        case Heard::DistanceInfo:
            if (phase_ == Phase::AskingDistance) {
                SetPhase(Phase::SigningOff, s.time);
                SetGoal(Goal::Press, "SO", s.time);
            }
            break;
        default:
            return false;
    }
    return true;
}

void AutoPilot::Instructed(const HeardText& h) {
    if (h.kind == Heard::TurnHeading)
        toldHeading_ = Radians(h.number);
    else if (h.kind == Heard::ReduceSpeed)
        speedLimit_ = speedLimit_ ? std::min(*speedLimit_, h.number) : h.number;
}

void AutoPilot::Recall(const HeardText& h) {
    switch (h.kind) {
        case Heard::ApproachGranted:
            recalled_ = {};
            recalled_.approachGranted = true;
            break;
        case Heard::TurnHeading:
        case Heard::ReduceSpeed:
            Instructed(h);
            break;
        case Heard::ClearedApproachPad:
        case Heard::ClearedLanding:
            recalled_.approachGranted = true;
            if (h.hasNumber)
                pad_ = static_cast<int>(h.number) - 1;
            break;
        case Heard::HoldPosition:
            recalled_.hold = true;
            break;
        case Heard::InitiateTouchdown:
            recalled_.touchdown = true;
            break;
        case Heard::Touchdown:
            recalled_ = {};
            break;
        case Heard::ContactGround:
            groundWanted_ = true;
            break;
        case Heard::TakeOffAndHold:
            recalled_ = {};
            recalled_.departing = true;
            holdAlt_ = h.number;
            break;
        case Heard::ProceedOwnNavigation:
            recalled_.proceeding = true;
            if (chart_.Find(h.base))
                landingBase_ = h.base;
            break;
        default:
            break;
    }
}

// Taking over a dialogue under way: the display shows the controller signed on and the commands
// it offers, the instruments whether the vessel is landed, and the lines recalled from the
// screen what was said last. False when there is nothing to take over (nobody signed on).
bool AutoPilot::Resume(const PilotSenses& s, const std::string& station) {
    const ScreenImage& screen = *s.display1;
    if (FindButton(screen, "CNTC") >= 0) {
        fresh_ = false;  // not signed on: the dialogue starts from the call, as always
        return false;
    }
    bool offered = false;
    for (const char* code : {"ACLR", "DCLR", "SO", "SCOM", "SNAV"})
        offered = offered || FindButton(screen, code) >= 0;
    if (station.empty() || !offered)
        return false;  // the list is not there yet
    fresh_ = false;
    station_ = station;
    const std::string base = BaseOfStation(station);
    if (s.landed) {
        flight_ = Flight::Parked;
        if (EndsWith(station, "_TWR") && (groundWanted_ || FindButton(screen, "SCOM") >= 0)) {
            groundWanted_ = true;
            SetPhase(Phase::SwitchingToGround, s.time);
            SetGoal(Goal::Press, "SCOM", s.time);
        } else {
            AfterContact(station, s);
        }
        return true;
    }
    if (!EndsWith(station, "_TWR")) {
        AfterContact(station, s);
        return true;
    }
    landingBase_ = landingBase_ && recalled_.proceeding ? landingBase_ : base;
    ResumeAirborneAtTower(s);
    return true;
}

void AutoPilot::ResumeAirborneAtTower(const PilotSenses& s) {
    entryAlt_ = s.alt;
    if (recalled_.proceeding) {
        flight_ = Flight::Cruise;
        SetPhase(Phase::LeavingTower, s.time);
        SetGoal(Goal::Press, "SO", s.time);
        return;
    }
    if (recalled_.departing) {
        flight_ = Flight::Climb;
        SetPhase(Phase::Departing, s.time);
        return;
    }
    const ChartBase* base = landingBase_ ? chart_.Find(*landingBase_) : nullptr;
    if (pad_ < 0 && base && (recalled_.hold || recalled_.touchdown)) {
        // Over a pad but its number scrolled away: the one below the vessel.
        double best = -1.0;
        for (size_t p = 0; p < base->pads.size(); ++p) {
            double d = SurfaceDistance(s.pos, base->pads[p].pos, s.bodyRadius);
            if (best < 0 || d < best) {
                best = d;
                pad_ = static_cast<int>(p);
            }
        }
    }
    if (recalled_.touchdown) {
        SetPhase(Phase::Landing, s.time);
        flight_ = Flight::Land;
    } else if (recalled_.hold) {
        SetPhase(Phase::OverPad, s.time);
        flight_ = Flight::OverPad;
    } else if (pad_ >= 0 || FindButton(*s.display1, "SNAV") >= 0) {
        // Cleared to a pad (the landing transmitter on offer says so even when the line
        // scrolled away; tuning it tells which pad).
        SetPhase(Phase::Final, s.time);
        flight_ = Flight::ToPad;
        navTuned_ = false;
    } else if (recalled_.approachGranted) {
        SetPhase(Phase::Approaching, s.time);
        flight_ = Flight::ApproachBase;
    } else {
        SetPhase(Phase::RequestingApproach, s.time);
        SetGoal(Goal::Press, "ACLR", s.time);
    }
}

void AutoPilot::AfterContact(const std::string& station, const PilotSenses& s) {
    std::string base = BaseOfStation(station);
    goal_ = Goal::None;
    if (EndsWith(station, "_TWR")) {
        if (!s.landed) {
            if (!landingBase_ || *landingBase_ == base) {
                landingBase_ = base;
                SetPhase(Phase::RequestingApproach, s.time);
                SetGoal(Goal::Press, "ACLR", s.time);
            } else {
                // The wrong tower: sign off and call the one of the base we are flying to.
                SetPhase(Phase::LeavingTower, s.time);
                SetGoal(Goal::Press, "SO", s.time);
            }
        } else if (std::optional<std::string> to = DepartureFrom(base)) {
            departureTo_ = *to;
            SetPhase(Phase::SelectingDestination, s.time);
            SetGoal(Goal::SelectBase, departureTo_, s.time);
        } else {
            SetPhase(Phase::SigningOff, s.time);
            SetGoal(Goal::Press, "SO", s.time);
        }
    } else if (EndsWith(station, "_GND")) {
        SetPhase(Phase::SigningOff, s.time);
        SetGoal(Goal::Press, "SO", s.time);
    } else if (planetLeg_) {
        // The round's call to the planet: the distance to the base selected for the departure.
        planetLeg_ = false;
        SetPhase(Phase::AskingDistance, s.time);
        SetGoal(Goal::Press, "RDIS", s.time);
    } else {
        // A planet controller guides nobody down: call the tower of the base we want.
        std::optional<std::string> target = landingBase_ ? landingBase_ : destination_;
        if (!target)
            target = NearestBase(s);
        if (target) {
            landingBase_ = target;
            SetPhase(Phase::TuningDestination, s.time);
            SetGoal(Goal::TuneTower, *target, s.time);
        }
    }
}

std::optional<std::string> AutoPilot::DepartureFrom(const std::string& here) const {
    if (rounds_)
        return rounds_->home;  // away and back to the same base
    if (destination_ && *destination_ != here)
        return destination_;
    return std::nullopt;
}

// Proceeding on its own navigation and signed off (or given up on the tower's answer): on to
// the destination's tower, or, flying rounds, out to where the round turns back, calling the
// planet on the way on some rounds.
void AutoPilot::LeftTower(const PilotSenses& s) {
    if (!rounds_) {
        SetPhase(Phase::TuningDestination, s.time);
        SetGoal(Goal::TuneTower, *landingBase_, s.time);
        return;
    }
    flight_ = Flight::Outbound;
    const long every = rounds_->planetEvery;
    planetLeg_ = every > 0 && (counts_.rounds + rounds_->planetOffset) % every == 0;
    if (planetLeg_) {
        // The tower's list after a sign-off hands the vessel to the planet.
        SetPhase(Phase::SwitchingToPlanet, s.time);
        SetGoal(Goal::Press, "SCOM", s.time);
    } else {
        SetPhase(Phase::Outbound, s.time);
        goal_ = Goal::None;
    }
}

// At the turning point: the round is flown; COM1 to the home tower for the next approach.
void AutoPilot::TurnBack(const PilotSenses& s) {
    ++counts_.rounds;
    flight_ = Flight::Hover;
    landingBase_ = rounds_->home;
    pad_ = -1;
    navTuned_ = false;
    toldHeading_.reset();
    speedLimit_.reset();
    recalled_ = {};
    SetPhase(Phase::TuningDestination, s.time);
    SetGoal(Goal::TuneTower, rounds_->home, s.time);
}

std::optional<SurfacePoint> AutoPilot::TurningPoint(const PilotSenses& s) const {
    const ChartBase* home = rounds_ ? chart_.Find(rounds_->home) : nullptr;
    if (!home)
        return std::nullopt;
    return Travel(home->pos, rounds_->outBearing, rounds_->outDistance, s.bodyRadius);
}

std::optional<std::string> AutoPilot::NearestBase(const PilotSenses& s) const {
    std::optional<std::string> nearest;
    double best = 0.0;
    for (const ChartBase& b : chart_.bases) {
        if (b.body != s.body)
            continue;
        double d = SurfaceDistance(s.pos, b.pos, s.bodyRadius);
        if (!nearest || d < best) {
            nearest = b.name;
            best = d;
        }
    }
    return nearest;
}

void AutoPilot::Decide(const PilotSenses& s) {
    const MainPage& main = main_;
    double inPhase = s.time - phaseTime_;
    switch (phase_) {
        case Phase::Boot:
            if (main.valid)
                SetPhase(Phase::Connecting, s.time);
            break;
        case Phase::Connecting:
            DecideConnecting(s, main, inPhase);
            break;
        case Phase::Contacting:
            if (goal_ == Goal::None && s.time - lastRequest_ > kRetry) {
                ++counts_.retries;
                SetPhase(Phase::Connecting, s.time);
            }
            break;
        case Phase::RequestingApproach:
            if (goal_ == Goal::None && s.time - lastRequest_ > kRetry) {
                ++counts_.retries;
                SetGoal(Goal::Press, "ACLR", s.time);
            }
            break;
        case Phase::RequestingDeparture:
            if (goal_ == Goal::None && s.time - lastRequest_ > kRetry) {
                ++counts_.retries;
                SetGoal(Goal::Press, "DCLR", s.time);
            }
            break;
        case Phase::AskingDistance:
            if (goal_ == Goal::None && s.time - lastRequest_ > kRetry) {
                ++counts_.retries;
                SetGoal(Goal::Press, "RDIS", s.time);
            }
            break;
        case Phase::Final:
        case Phase::OverPad:
            DecideOnFinal(s);
            break;
        case Phase::Landed:
            // A base without ground control never hands us over.
            if (inPhase > 60.0 && !groundWanted_)
                AfterContact(station_, s);
            break;
        case Phase::SwitchingToGround:
            // A base without ground control offers no COM change: carry on with the tower.
            if (goal_ == Goal::None && goalFailed_) {
                AfterContact(station_, s);
                break;
            }
            [[fallthrough]];
        case Phase::SwitchingToTower:
        case Phase::TuningDestination:
            if (goal_ == Goal::None)
                SetPhase(Phase::Connecting, s.time);
            break;
        case Phase::SwitchingToPlanet:
            // No COM change on offer: the round goes on without the planet.
            if (goal_ == Goal::None) {
                planetLeg_ = planetLeg_ && !goalFailed_;
                SetPhase(planetLeg_ ? Phase::Connecting : Phase::Outbound, s.time);
            }
            break;
        case Phase::SelectingDestination:
            if (goal_ == Goal::None && !departureTo_.empty()) {
                if (main.valid && main.selectedBase == departureTo_) {
                    SetPhase(Phase::RequestingDeparture, s.time);
                    SetGoal(Goal::Press, "DCLR", s.time);
                } else {
                    SetGoal(Goal::SelectBase, departureTo_, s.time);
                }
            }
            break;
        case Phase::SigningOff:
            if (goal_ == Goal::None && s.time - lastRequest_ > kRetry) {
                ++counts_.retries;
                SetGoal(Goal::Press, "SO", s.time);
            }
            break;
        case Phase::LeavingTower:
            // Signing off is courtesy; without an answer the pilot moves on.
            if (goal_ == Goal::None && s.time - lastRequest_ > 30.0 && landingBase_) {
                ++counts_.retries;
                LeftTower(s);
            }
            break;
        case Phase::Outbound:
            if (std::optional<SurfacePoint> point = TurningPoint(s);
                point && SurfaceDistance(s.pos, *point, s.bodyRadius) < kTurningRadius) {
                TurnBack(s);
            }
            break;
        default:
            break;
    }
}

// Not signed on: take over a dialogue under way, take a hand-over, call the controller, or head
// for a base whose tower may answer.
void AutoPilot::DecideConnecting(const PilotSenses& s, const MainPage& main, double inPhase) {
    if (goal_ != Goal::None || !main.valid || !s.display1)
        return;
    const bool communicating = main.state == "Communicating";
    if (fresh_ && communicating && Resume(s, main.controller))
        return;
    const bool call = FindButton(*s.display1, "CNTC") >= 0;
    if (communicating && call && FindButton(*s.display1, "SCOM") >= 0) {
        // A hand-over list: this vessel signed off here (a pilot switched on after the
        // sign-off) and the controller it is offered lives on another frequency. Calling
        // it from here would go unheard, so the COM change comes first; the display then
        // locates that controller and offers the call.
        SetGoal(Goal::Press, "SCOM", s.time);
    } else if (communicating && call) {
        SetPhase(Phase::Contacting, s.time);
        SetGoal(Goal::Press, "CNTC", s.time);
    } else if (inPhase > 30.0 && (main.state == "No Communications" || main.state == "Locating")) {
        // Nobody answers, or the controller is out of reach: head for the base we want
        // (the nearest one if we want none yet) and call its tower now and then; a tower
        // found out of range is only tried again after a retune.
        std::optional<std::string> target = landingBase_ ? landingBase_ : destination_;
        if (!target)
            target = NearestBase(s);
        if (target) {
            landingBase_ = target;
            if (!s.landed && flight_ == Flight::Keep)
                flight_ = Flight::Cruise;
            SetGoal(Goal::TuneTower, *target, s.time);
            phaseTime_ = s.time + 30.0;  // the next try a minute from now
        }
    }
}

// On final and over the pad: which pad, and its landing transmitter.
void AutoPilot::DecideOnFinal(const PilotSenses& s) {
    if (pad_ < 0 && landingBase_) {
        // Which pad the tuned landing transmitter belongs to, by the chart.
        if (const ChartBase* base = chart_.Find(*landingBase_)) {
            for (size_t p = 0; p < base->pads.size(); ++p) {
                for (double mhz : s.nav) {
                    if (base->pads[p].ils && std::fabs(*base->pads[p].ils - mhz) < 0.005)
                        pad_ = static_cast<int>(p);
                }
            }
        }
    }
    // Tune the pad's landing transmitter when the tower offers it.
    if (!navTuned_ && goal_ == Goal::None && s.display1 && FindButton(*s.display1, "SNAV") >= 0) {
        navTuned_ = true;
        SetGoal(Goal::Press, "SNAV", s.time);
    }
}

std::optional<PilotInput> AutoPilot::TowardMainPage(const ScreenImage& /*screen*/) {
    const std::string& title = Title1();
    if (title == "Main" || title == "Boot")
        return std::nullopt;
    return Key("M");
}

std::optional<PilotInput> AutoPilot::TowardBaseList(const ScreenImage& /*screen*/) {
    const std::string& title = Title1();
    if (title == "Base List" || title == "Boot")
        return std::nullopt;
    if (title == "Main")
        return Key("I");
    if (title == "Information")
        return Key("B");
    if (title == "Base Information")
        return Key("L");
    return Key("M");
}

std::optional<PilotInput> AutoPilot::HighlightOnBaseList(const ScreenImage& screen,
                                                         const std::string& name, bool* done) {
    *done = false;
    int target = -1, highlighted = -1;
    for (int row = 2; row < screen.rows; ++row) {
        if (screen.Field(row, 1, 28) == name && target < 0)
            target = row;
        if (screen.RowColour(row) == kHighlight && !screen.RowText(row).empty())
            highlighted = row;
    }
    if (target < 0)
        return std::nullopt;  // not (yet) listed
    if (highlighted == target) {
        *done = true;
        return std::nullopt;
    }
    return Key(highlighted < 0 || highlighted < target ? "." : ",");
}

std::optional<PilotInput> AutoPilot::Hands(const PilotSenses& s) {
    if (!s.display1) {
        if (phase_ == Phase::Done)
            return std::nullopt;
        return Open(1);
    }
    if (wantsHistory_ && !s.display2)
        return Open(2);
    if (wantsHistory_ && s.display2 && seen_[1].title == "Main")
        return [] {
            PilotInput in = Key("H");
            in.display = 2;
            return in;
        }();
    const ScreenImage& screen = *s.display1;
    if (screen.mode != "Traffic Control")
        return std::nullopt;

    switch (goal_) {
        case Goal::None:
            return std::nullopt;
        case Goal::Press:
            return PressCommand(screen, s);
        case Goal::SelectBase:
            return SelectBaseOnList(screen);
        case Goal::TuneTower:
            return TuneToTower(screen);
    }
    return std::nullopt;
}

// Goal::Press: the command on the main page, waiting for its list and paging through it.
std::optional<PilotInput> AutoPilot::PressCommand(const ScreenImage& screen, const PilotSenses& s) {
    if (Title1() != "Main")
        return TowardMainPage(screen);
    int button = FindButton(screen, goalWhat_);
    if (button >= 0) {
        goal_ = Goal::None;
        lastRequest_ = s.time;
        // The command's digit, which goes to this page's own list. A press of its button
        // would do the same now that a press acts on the page pressed; the digit keeps the
        // recorded transcripts as they were.
        return Key(std::string(1, static_cast<char>('1' + (button - 6))));
    }
    // Lists come over the radio and take their time; a long list hides commands past the
    // sixth on the next page.
    double waited = s.time - lastRequest_;
    // Only a full row of six commands can hide more on the next page.
    if (waited > kListWait && goalStep_ == 0 && !screen.labels[11].empty()) {
        goalStep_ = 1;
        return Key("]");
    }
    if (waited > kListWait + 5.0 && goalStep_ == 1) {
        goalStep_ = 2;
        return Key("[");
    }
    if (waited > 3.0 * kListWait) {
        goal_ = Goal::None;  // gave up; the phase decides what next
        goalFailed_ = true;
    }
    return std::nullopt;
}

// Goal::SelectBase: the base highlighted on the base list and selected.
std::optional<PilotInput> AutoPilot::SelectBaseOnList(const ScreenImage& screen) {
    if (Title1() != "Base List")
        return TowardBaseList(screen);
    bool done = false;
    auto input = HighlightOnBaseList(screen, goalWhat_, &done);
    if (done) {
        goal_ = Goal::None;
        return Key("Return");
    }
    return input;
}

// Goal::TuneTower: COM1 tuned to the base's tower on its base information page.
std::optional<PilotInput> AutoPilot::TuneToTower(const ScreenImage& screen) {
    const std::string& title = Title1();
    if (goalStep_ == 0) {
        if (title != "Base List")
            return TowardBaseList(screen);
        bool done = false;
        auto input = HighlightOnBaseList(screen, goalWhat_, &done);
        if (!done)
            return input;
        goalStep_ = 1;
        return Key("I");
    }
    if (goalStep_ == 1 || goalStep_ == 2) {
        // Row 1 holds the base's name on the left and "COMMS1 118.00" on the right.
        std::string heading = screen.RowText(1);
        size_t comms = heading.find("COMMS");
        std::string name = screen.Field(
            1, 0, comms == std::string::npos ? screen.columns : static_cast<int>(comms));
        if (title != "Base Information" || name != goalWhat_) {
            goalStep_ = 0;
            return std::nullopt;
        }
        // COM1 already on the tower's frequency: a retune to it changes nothing, so the
        // pilot goes by way of the planet controller's line.
        std::string tuned =
            comms == std::string::npos ? std::string() : After(heading.substr(comms), "COMMS1");
        std::string tower = screen.Field(6, 20, 6);
        int wanted = goalStep_ == 1 && !tuned.empty() && tuned == tower ? 8 : 6;
        int highlighted = -1;
        for (int row = 6; row <= 8; ++row)
            if (screen.RowColour(row) == kHighlight)
                highlighted = row;
        if (highlighted == wanted) {
            goalStep_ = wanted == 8 ? 2 : 3;
            return Key("U");
        }
        return Key(highlighted < 0 || highlighted < wanted ? "." : ",");
    }
    goal_ = Goal::None;
    return Key("M");
}

double AutoPilot::Limited(double speed) const {
    return speedLimit_ ? std::min(speed, 0.9 * *speedLimit_) : speed;
}

FlightTargets AutoPilot::Fly(const PilotSenses& s) {
    FlightTargets t;
    t.heading = s.heading;
    t.speed = 0.0;
    t.alt = s.alt;
    const ChartBase* base = landingBase_ ? chart_.Find(*landingBase_) : nullptr;
    const ChartPad* pad = base && pad_ >= 0 && pad_ < static_cast<int>(base->pads.size())
                              ? &base->pads[static_cast<size_t>(pad_)]
                              : nullptr;
    double cruiseSpeed = cruise_.speed > 0.0 ? cruise_.speed : kCruiseSpeed;

    // Over the pad: keep right above its centre.
    auto stationKeep = [&](double alt) {
        if (!pad)
            return;
        double d = SurfaceDistance(s.pos, pad->pos, s.bodyRadius);
        if (d > 1.0) {
            t.heading = Bearing(s.pos, pad->pos);
            t.speed = std::min(3.0, 0.4 * d);
        }
        t.alt = alt;
    };

    switch (flight_) {
        case Flight::Keep:
            return cruise_;
        case Flight::Parked:
            t.alt = 0.0;
            break;
        case Flight::Hover:
            break;
        case Flight::ApproachBase: {
            double d = base ? SurfaceDistance(s.pos, base->pos, s.bodyRadius) : 0.0;
            t.heading =
                toldHeading_ ? *toldHeading_ : (base ? Bearing(s.pos, base->pos) : s.heading);
            t.speed = Limited(cruiseSpeed);
            t.alt = std::min(std::max(entryAlt_, 1.0), std::max(600.0, 0.1 * d));
            break;
        }
        case Flight::ToPad: {
            if (!pad) {
                // The pad is not known yet: close in on the base and wait above it.
                if (!base)
                    break;
                double d = SurfaceDistance(s.pos, base->pos, s.bodyRadius);
                t.heading = d > 300.0 ? Bearing(s.pos, base->pos) : s.heading;
                t.speed = Limited(std::min(cruiseSpeed, StoppingSpeed(d - 300.0)));
                t.alt = std::clamp(0.06 * d, 100.0, std::max(entryAlt_, 100.0));
                break;
            }
            double d = SurfaceDistance(s.pos, pad->pos, s.bodyRadius);
            t.heading = d > 2.0 ? Bearing(s.pos, pad->pos) : s.heading;
            t.speed = Limited(std::min(cruiseSpeed, StoppingSpeed(d - 1.0)));
            if (d < 3.0)
                t.speed = 0.4 * d;
            t.alt = std::clamp(0.06 * d, kHoverAlt, std::max(entryAlt_, kHoverAlt));
            break;
        }
        case Flight::OverPad:
            stationKeep(kHoverAlt);
            break;
        case Flight::Land:
            stationKeep(0.0);
            break;
        case Flight::Climb:
            t.heading = toldHeading_ ? *toldHeading_ : s.heading;
            t.alt = holdAlt_;
            break;
        case Flight::Outbound: {
            std::optional<SurfacePoint> point = TurningPoint(s);
            if (!point)
                break;
            double d = SurfaceDistance(s.pos, *point, s.bodyRadius);
            t.heading = d > 2.0 ? Bearing(s.pos, *point) : s.heading;
            t.speed = Limited(std::min(cruiseSpeed, StoppingSpeed(d)));
            t.alt = cruise_.alt > 0.0 ? cruise_.alt : kCruiseAlt;
            break;
        }
        case Flight::Cruise: {
            if (!base)
                break;
            double d = SurfaceDistance(s.pos, base->pos, s.bodyRadius);
            t.heading = Bearing(s.pos, base->pos);
            t.speed = Limited(std::min(cruiseSpeed, StoppingSpeed(d - 300.0)));
            t.alt = std::max(600.0, std::min(kCruiseAlt, 0.1 * d));
            break;
        }
    }
    return t;
}

}  // namespace zsim
