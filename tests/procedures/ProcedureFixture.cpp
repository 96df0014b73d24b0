/*
 * Builds the small traffic-control world the procedure tests run in, and the pilots that listen
 * and talk in it. Each simulation step updates the main controller, so radio traffic moves only
 * while the world runs. Replies reach a pilot as texts, recorded with their time, and as command
 * lists, whose entries a test can copy and send back. A pilot must therefore have received a list,
 * normally through SignOn, before SendOffered can work.
 */
#include "tests/procedures/ProcedureFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"

namespace ptest {

using Corvex::Commands::IControllerCommand;
using Corvex::Interfaces::ITrafficController;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

}  // namespace

// ---- main controller -----------------------------------------------------------------------

Pilot* FakeMain::AddPilot(VESSEL* vessel, int channel) {
    return Adopt(new Pilot(vessel, this, channel));
}

// ---- pilot -----------------------------------------------------------------------------------

void Pilot::ReceiveMessage(Corvex::Commands::IMessageCommand* message) {
    // The text is copied out first, because the message is the pilot's to delete and is gone after
    // the next line.
    std::string text = message->GetMessage();
    delete message;
    // The ether gives the sender a copy of its own transmission; the tests listen to the others.
    // The copy is expanded once more, so trailing blanks are not compared.
    auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    for (auto it = ownTexts.begin(); it != ownTexts.end(); ++it) {
        // Only one entry is struck off per copy, so a request sent twice waits for two copies. A
        // text of nothing but blanks trims to an empty one, since npos + 1 is 0.
        if (trimmed(text) == trimmed(*it)) {
            ownTexts.erase(it);
            return;
        }
    }
    texts.push_back({simTime, text});
}

void Pilot::ReceiveCommand(IControllerCommand* command) {
    if (auto* list = dynamic_cast<Corvex::Commands::CmdList*>(command)) {
        // As the pilot's page does: the entries themselves are kept and read later.
        offered = list->commands;
        ++listsReceived;
        return;
    }
    Corvex::Commands::DisposePayload(command);
}

void Pilot::Send(IControllerCommand* request, Corvex::Interfaces::IController* to) {
    request->sender = this;
    request->recipient = to;
    // Noted before the radio gets the request, so the entry is already there when ReceiveMessage
    // looks for the returning copy.
    ownTexts.emplace_back(request->GetMessage());
    radio->Transmit(to, request);
}

IControllerCommand* Pilot::Offered(const char* code) const {
    for (IControllerCommand* command : offered) {
        if (command != nullptr && command->code != nullptr &&
            std::strcmp(command->code, code) == 0) {
            return command;
        }
    }
    return nullptr;
}

bool Pilot::SendOffered(const char* code, OBJHANDLE base) {
    IControllerCommand* prototype = Offered(code);
    if (prototype == nullptr) {
        return false;
    }
    // A copy is sent and the prototype stays in the offer, so the same code can be sent again.
    // Send overwrites the copy's sender, which is why the addressee is read from the prototype.
    auto* copy = dynamic_cast<IControllerCommand*>(prototype->Clone());
    if (copy == nullptr) {
        return false;
    }
    // The display addresses the copy to the controller that offered it.
    Corvex::Interfaces::IController* to = prototype->sender;
    if (copy->needsBase) {
        copy->base = base;
    }
    Send(copy, to);
    return true;
}

int Pilot::Count(const std::string& fragment) const {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const Heard& heard) {
        return heard.text.find(fragment) != std::string::npos;
    }));
}

double Pilot::TimeOf(const std::string& fragment, double after) const {
    for (const Heard& heard : texts) {
        if (heard.time >= after && heard.text.find(fragment) != std::string::npos) {
            return heard.time;
        }
    }
    return -1.0;
}

std::string Pilot::Transcript(std::size_t from) const {
    std::string joined;
    for (std::size_t i = from; i < texts.size(); ++i) {
        if (!joined.empty()) {
            joined += " | ";
        }
        joined += texts[i].text;
    }
    return joined;
}

// ---- fixture -------------------------------------------------------------------------------

ProcedureTest::ProcedureTest() {
    w.Seed(11);
    w.SetStep(0.1);
    earth = w.AddBody("Earth", kEarthRadius);
    alpha = w.AddBase(earth, "Alpha", 28.5, -80.6)
                .Pad(0, -150, 110.10)
                .Pad(0, -50, 110.20)
                .Pad(0, 50, 110.30)
                .Pad(0, 150);
    zero = w.AddBase(earth, "Zero", 0.0, 0.0).Pad(0, 0);

    // The checks use EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    planet = new CTrafficControllerPlanet(&main);
    EXPECT_TRUE(planet->Initialise(earth, 121.50f));
    main.AddTrafficController(planet);
    tower = new CTrafficControllerBase(&main);
    EXPECT_TRUE(tower->Initialise(alpha, 118.00f));
    planet->AddComponent(tower);
    main.Own(tower);
    ground = new CTrafficControllerGround(&main);
    EXPECT_TRUE(ground->Initialise(alpha, 121.90f));
    tower->AddComponent(ground);
    main.Own(ground);

    stepToken = w.Sim().stepped.Connect([this](const zsim::Simulation&) { main.Update(w.Time()); });
}

ProcedureTest::~ProcedureTest() {
    // Lets the radios pass on what is still queued before the controllers go: a command list in
    // flight belongs to a vessel record that its controller destroys before its radio.
    w.RunFor(1.0);
    // Comes after the last run, which still needs the updates. The handler reaches main through
    // this, and main is destroyed before w, so it must not stay connected.
    w.Sim().stepped.Disconnect(stepToken);
}

Pilot* ProcedureTest::PilotFor(zsim::Vessel* vessel, int channel) {
    return main.AddPilot(vessel->Interface(), channel);
}

void ProcedureTest::SignOn(Pilot* pilot, ITrafficController* controller) {
    pilot->Send(new Corvex::Commands::CmdInitialiseContact(), controller);
    // HeardText searches everything heard so far, so an old "Roger" would satisfy it; asking for
    // one more list than now makes a repeated sign-on wait for its own answer.
    const int lists = pilot->listsReceived;
    ASSERT_TRUE(w.RunUntil(
        [&] {
            return (pilot->HeardText("Roger") || pilot->HeardText("Welcome back")) &&
                   pilot->listsReceived > lists;
        },
        30.0))
        << pilot->Transcript();
}

bool ProcedureTest::RunUntilHeard(Pilot* pilot, const std::string& fragment, double timeout,
                                  double after) {
    return w.RunUntil([&] { return pilot->TimeOf(fragment, after) >= 0.0; }, timeout);
}

void ProcedureTest::PadLatLng(zsim::Base* base, int pad, double& latDeg, double& lngDeg) const {
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    // The host gives longitude before latitude and in radians; the caller gets latitude first, in
    // degrees. Pads count from 0.
    oapiGetBasePadEquPos(base, static_cast<DWORD>(pad), &lng, &lat, &rad);
    latDeg = lat / kRad;
    lngDeg = lng / kRad;
}

void ProcedureTest::Offset(double latDeg, double lngDeg, double bearingDeg, double metres,
                           double& outLat, double& outLng) {
    // Destination along a great circle on a sphere of Earth's radius.
    const double lat1 = latDeg * kRad;
    const double lng1 = lngDeg * kRad;
    const double b = bearingDeg * kRad;
    // The distance as an angle at Earth's centre: 20000 m gives about 0.00314 rad, so going east
    // from 0, 0 ends near longitude 0.18 degrees.
    const double a = metres / kEarthRadius;
    const double lat2 =
        std::asin(std::sin(lat1) * std::cos(a) + std::cos(lat1) * std::sin(a) * std::cos(b));
    const double lng2 = lng1 + std::atan2(std::sin(b) * std::sin(a) * std::cos(lat1),
                                          std::cos(a) - std::sin(lat1) * std::sin(lat2));
    outLat = lat2 / kRad;
    outLng = lng2 / kRad;
}

void ProcedureTest::Bisect(const std::function<double(double)>& measure, double limit,
                           double& inside, double& outside) {
    ASSERT_LT(measure(inside), limit);
    ASSERT_GE(measure(outside), limit);
    // Halving 2000 m down to 1e-9 takes about 41 rounds, so 200 is only a cap. For large values
    // the midpoint meets an end first, when no double lies between. A value equal to the limit
    // goes to outside. If measure moves a vessel, it is left at the last midpoint, so the caller
    // must place it again.
    for (int i = 0; i < 200; ++i) {
        const double middle = inside + (outside - inside) / 2.0;
        if (middle == inside || middle == outside || std::fabs(outside - inside) < 1e-9) {
            break;
        }
        (measure(middle) < limit ? inside : outside) = middle;
    }
}

CTrafficControllerBase* ProcedureTest::MakeTower(zsim::Base* base, float mhz) {
    auto* made = new CTrafficControllerBase(&main);
    EXPECT_TRUE(made->Initialise(base, mhz));
    planet->AddComponent(made);
    main.Own(made);
    return made;
}

int ProcedureTest::Channel(double mhz) {
    // Channels start at 108.00 MHz in steps of 0.05: 118.00 gives (11800 - 10800) / 5 = 200.
    // Adding 0.5 keeps a product just under a whole number from being cut to the one below.
    return (static_cast<int>(mhz * 100 + 0.5) - 10800) / 5;
}

}  // namespace ptest
