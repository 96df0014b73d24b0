// The automatic pilot flying rounds at a base, seated at a vessel of the stand-in host with the
// real modules loaded, as the benchmark's population flies: one whole round, told by the radio.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/Vessel.h"
#include "sim/pilot/HeardText.h"
#include "sim/run/FlightDriver.h"
#include "sim/run/PilotSeat.h"
#include "sim/scenario/KeyNames.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace zsim {
namespace {

using test::TempRoot;
using test::TestWorld;

struct Said {
    Heard kind;
    const char* from;
};

TEST(PilotRounds, AWholeRoundAtTheHomeBaseWithThePlanetOnTheWayOut) {
    TempRoot root("rounds");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    Vessel* v = w.FindVessel("GL-01");  // 40 km west of Alpha, 2000 m up, flying east
    const std::vector<Base*> bases = w.FindBody("Earth")->Bases();
    const FlightTargets cruise{v->State().heading, 120.0, 1200.0};
    auto pilot = std::make_unique<AutoPilot>(v->Name(), std::nullopt, ChartOf(bases), cruise);
    PilotRounds rounds;
    rounds.home = "Alpha";
    rounds.outBearing = Radians(270.0);
    rounds.outDistance = 12000.0;
    rounds.planetEvery = 1;  // every round
    pilot->FlyRounds(rounds);
    PilotSeat seat(std::move(pilot));
    auto owned = std::make_unique<FlightDriver>(PadsOf(bases), bases, cruise);
    FlightDriver* driver = owned.get();
    w.Sim().SetDriver(*v, std::move(owned));
    w.LoadModule(root.ZentrelPath());
    w.Start();

    double nextLook = 0.0;
    const auto look = [&] {
        if (w.Time() < nextLook)
            return;
        nextLook = w.Time() + 0.1;
        const PilotDecision decision = seat.Look(w.World(), *v);
        if (const std::optional<PilotInput>& in = decision.input) {
            Display& display = v->GetDisplay(in->display - 1);
            if (in->kind == PilotInput::Kind::Open)
                display.Open(in->mode);
            else if (in->kind == PilotInput::Kind::Key)
                display.PressKey(KeyCodeForName(in->key));
            else
                display.PressButton(in->button);
        }
        driver->Targets() = decision.targets;
    };
    // Until the next round's call to the tower is answered.
    const PilotCounts& counts = seat.Pilot().Counts();
    ASSERT_TRUE(w.RunUntil(
        [&] {
            look();
            return counts.rounds == 1 && counts.contacts == 5;
        },
        3600.0))
        << seat.Pilot().PhaseName() << "\n"
        << w.Radio().Format();

    // What was said to and by GL-01, in order (instructions, which come as often as the flight
    // needs them, left out).
    const std::vector<Said> expected = {
        {Heard::ContactRequest, "GL-01"},
        {Heard::ContactAccepted, "Alpha_TWR"},
        {Heard::ApproachRequest, "GL-01"},
        {Heard::ApproachGranted, "Alpha_TWR"},
        {Heard::StandByApproach, ""},
        {Heard::ClearedApproachPad, ""},
        {Heard::ClearedLanding, ""},
        {Heard::HoldPosition, ""},
        {Heard::InitiateTouchdown, ""},
        {Heard::Touchdown, ""},
        {Heard::ContactGround, ""},
        {Heard::ContactRequest, "GL-01"},
        {Heard::ContactAccepted, "Alpha_GND"},
        {Heard::SignOffRequest, "GL-01"},
        {Heard::SignedOff, "Alpha_GND"},
        {Heard::ContactRequest, "GL-01"},
        {Heard::WelcomeBack, "Alpha_TWR"},
        {Heard::DepartureRequest, "GL-01"},
        {Heard::DepartureGranted, "Alpha_TWR"},
        {Heard::StandByTakeoff, ""},
        {Heard::TakeOffAndHold, ""},
        {Heard::ProceedOwnNavigation, ""},
        {Heard::SignOffRequest, "GL-01"},
        {Heard::SignedOff, "Alpha_TWR"},
        {Heard::ContactRequest, "GL-01"},
        {Heard::ContactAccepted, "Earth_PLN"},
        {Heard::DistanceRequest, "GL-01"},
        {Heard::DistanceInfo, ""},
        {Heard::SignOffRequest, "GL-01"},
        {Heard::SignedOff, "Earth_PLN"},
        // The ground keeps its record of the vessel, and says so when it flies out of range
        // (on the ground's channel, which COM1 has left).
        {Heard::LeavingAirspace, "Alpha_GND"},
        {Heard::ContactRequest, "GL-01"},
        {Heard::WelcomeBack, "Alpha_TWR"},
    };
    std::vector<std::string> said;
    std::vector<std::string> wanted;
    for (const Said& s : expected)
        wanted.push_back(std::string(HeardName(s.kind)) + " " + s.from);
    for (const test::Transmission& tx : w.Radio().Transmissions()) {
        const HeardText h = ParseHeard(tx.text);
        const bool ours = tx.from == "GL-01" || tx.to == "GL-01" || h.to == "GL-01";
        if (!ours || h.kind == Heard::Unknown || h.kind == Heard::Blank ||
            h.kind == Heard::TurnHeading || h.kind == Heard::ReduceSpeed)
            continue;
        said.push_back(std::string(HeardName(h.kind)) + " " + h.from);
    }
    EXPECT_THAT(said, ::testing::ElementsAreArray(wanted)) << w.Radio().Format();
    EXPECT_EQ(counts.landings, 1);
    EXPECT_EQ(counts.departures, 1);
    EXPECT_EQ(counts.retries, 0);
}

}  // namespace
}  // namespace zsim
