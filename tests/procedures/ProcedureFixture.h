// A small traffic-control setup for the base procedures: the controller module's own classes
// (linked statically) under a fake main controller with a private radio ether, flown in the
// stand-in host's world. Pilots are vessel-side controllers that hear everything on their channel
// and send requests the way the display does: a copy of a command from the last list the
// controller sent them, with themselves as sender.
//
// World: Earth; Alpha (tower 118.00, ground 121.90, pads 1-3 with ILS 110.10/110.20/110.30, pad 4
// none) as in the default world; Zero on the equator at longitude 0 (one pad, no ILS, no
// controllers). The planet controller is on 121.50. Time steps are 0.1 s.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "library/tasks/ITask.h"
#include "tests/support/FakeControllerTree.h"
#include "tests/support/TestWorld.h"

namespace Corvex::Commands {
class IControllerCommand;
}

namespace ptest {

class Pilot;

// The shared fake main controller: it steps the ether, then the planet controllers (towers and
// ground below them), then the pilots, as the display module's main controller does.
class FakeMain : public zsim::test::FakeMainBase {
public:
    Pilot* AddPilot(VESSEL* vessel, int channel);
};

// One text a pilot heard, with the simulation time it arrived.
struct Heard {
    double time;
    std::string text;
};

class Pilot : public zsim::test::RadioVesselController {
public:
    Pilot(VESSEL* vessel, Corvex::Interfaces::IMainController* main, int channel)
        : RadioVesselController(vessel, main, channel) {}

    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;

    // Sends `request` (sender this pilot) to `to`; the request travels as the pilot's own.
    void Send(Corvex::Commands::IControllerCommand* request, Corvex::Interfaces::IController* to);
    // Sends a copy of the offered command with this code, as the display does; `base` fills in
    // the base when the command needs one. False when nothing with that code is offered.
    bool SendOffered(const char* code, OBJHANDLE base = nullptr);
    // The offered command with this code, or null.
    Corvex::Commands::IControllerCommand* Offered(const char* code) const;

    int Count(const std::string& fragment) const;
    bool HeardText(const std::string& fragment) const { return Count(fragment) > 0; }
    // Time of the first text containing `fragment` at or after `after`; -1 when none.
    double TimeOf(const std::string& fragment, double after = -1.0) const;
    // Texts heard from index `from` on, joined with " | ".
    std::string Transcript(std::size_t from = 0) const;

    std::vector<Heard>
        texts;  // what the others said: copies of the pilot's own requests are left out
    std::vector<std::string> ownTexts;  // requests sent whose copy has not come back yet
    std::vector<Corvex::Commands::IControllerCommand*> offered;  // entries of the last list
    int listsReceived = 0;
};

class ProcedureTest : public ::testing::Test {
protected:
    ProcedureTest();
    ~ProcedureTest() override;

    // A pilot for a vessel, its radio on `channel`.
    Pilot* PilotFor(zsim::Vessel* vessel, int channel);
    // Sends the sign-on to `controller` and runs until the reply is heard (fails otherwise).
    void SignOn(Pilot* pilot, Corvex::Interfaces::ITrafficController* controller);
    // Runs until the pilot hears `fragment` (after `after`, when given); false on time-out.
    bool RunUntilHeard(Pilot* pilot, const std::string& fragment, double timeout,
                       double after = -1.0);
    // Base and landing pads in degrees and metres, for placing vessels.
    void PadLatLng(zsim::Base* base, int pad, double& latDeg, double& lngDeg) const;
    // A point `metres` away from (latDeg, lngDeg) along `bearingDeg`, over Earth's surface.
    static void Offset(double latDeg, double lngDeg, double bearingDeg, double metres,
                       double& outLat, double& outLng);
    // Channel of a frequency in MHz.
    static int Channel(double mhz);
    // Finds where a measured distance crosses `limit` as a parameter goes from `inside` (below
    // the limit) to `outside` (at or above it): on return the two are neighbours (or 1e-9 apart)
    // with measure(inside) < limit <= measure(outside).
    static void Bisect(const std::function<double(double)>& measure, double limit, double& inside,
                       double& outside);
    // A further tower under the planet controller.
    CTrafficControllerBase* MakeTower(zsim::Base* base, float mhz);
    // The first task of type T in a controller's list, or null.
    template <typename T>
    static T* FindTask(Corvex::Interfaces::ITrafficController* controller) {
        for (Corvex::Tasks::ITask* task : controller->GetTasks()) {
            if (auto* match = dynamic_cast<T*>(task)) {
                return match;
            }
        }
        return nullptr;
    }

    zsim::test::TestWorld w;
    FakeMain main;
    zsim::Body* earth = nullptr;
    zsim::Base* alpha = nullptr;
    zsim::Base* zero = nullptr;
    CTrafficControllerPlanet* planet = nullptr;
    CTrafficControllerBase* tower = nullptr;
    CTrafficControllerGround* ground = nullptr;

private:
    std::size_t stepToken = 0;
};

constexpr double kEarthRadius = 6371000.0;

}  // namespace ptest
