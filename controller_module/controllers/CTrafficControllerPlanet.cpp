/*
 * Runs the controller of a whole planet on the shared step cycle, with a range test that never
 * refuses a vessel. Contact and sign-off requests go on to the shared handlers.
 */
#include "controller_module/controllers/CTrafficControllerPlanet.h"

#include "controller_module/controllers/CPlanetControllerTaskFactory.h"

namespace {

// A planet controller hears every vessel of its planet.
constexpr double kPlanetRange = 1.5e308;
constexpr double kPlanetPollPeriod = 0.5;

}  // namespace

CTrafficControllerPlanet::CTrafficControllerPlanet(Corvex::Interfaces::IMainController* main)
    : CTrafficController(main, Corvex::Interfaces::kKindPlanet) {
    taskFactory = new CPlanetControllerTaskFactory(this);
}

void CTrafficControllerPlanet::BuildName(char* buffer) {
    BuildNameWithSuffix(buffer, "_PLN");
}

bool CTrafficControllerPlanet::IsInRange(VESSEL*) {
    // True for a null vessel too, unlike the tower and ground controllers, which refuse null.
    return true;
}

double CTrafficControllerPlanet::GetRange() {
    // A vessel record takes a tenth off this for its distance monitor, which gives about 1.35e308,
    // still a finite double.
    return kPlanetRange;
}

void CTrafficControllerPlanet::HandleContactRequest(Corvex::Commands::IControllerCommand* request) {
    HandleContact(request);
}

void CTrafficControllerPlanet::HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) {
    HandleSignOff(request);
}

bool CTrafficControllerPlanet::IsValidObject(OBJHANDLE object) {
    return oapiGetObjectType(object) == OBJTP_PLANET;
}

void CTrafficControllerPlanet::CreateStandardTasks() {
    AddRadioPoll(kPlanetPollPeriod);
}

bool CTrafficControllerPlanet::IsObject(OBJHANDLE object) {
    return object == objectHandle;
}
