/*
 * Runs the ground controller of a surface base by giving the shared controller its own range, poll
 * period, name suffix and task factory. Sign-on and sign-off pass unchanged to the shared
 * handlers.
 */
#include "controller_module/controllers/CTrafficControllerGround.h"

#include "controller_module/controllers/CGroundControllerTaskFactory.h"

namespace {

constexpr double kGroundRange = 10000.0;
constexpr double kGroundPollPeriod = 1.0;

}  // namespace

CTrafficControllerGround::CTrafficControllerGround(Corvex::Interfaces::IMainController* main)
    : CTrafficController(main, Corvex::Interfaces::kKindGround) {
    taskFactory = new CGroundControllerTaskFactory(this);
}

void CTrafficControllerGround::BuildName(char* buffer) {
    BuildNameWithSuffix(buffer, "_GND");
}

bool CTrafficControllerGround::IsInRange(VESSEL* vessel) {
    // Null is ruled out before the distance is asked for, and a vessel at exactly 10000 m still
    // counts as in range.
    return vessel != nullptr && GetRange() >= GetDistance(vessel);
}

double CTrafficControllerGround::GetRange() {
    return kGroundRange;
}

void CTrafficControllerGround::HandleContactRequest(Corvex::Commands::IControllerCommand* request) {
    HandleContact(request);
}

void CTrafficControllerGround::HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) {
    HandleSignOff(request);
}

bool CTrafficControllerGround::IsValidObject(OBJHANDLE object) {
    // The tower accepts this same object type, so one base can pass the test for both kinds.
    return oapiGetObjectType(object) == OBJTP_SURFBASE;
}

void CTrafficControllerGround::CreateStandardTasks() {
    AddRadioPoll(kGroundPollPeriod);
}

bool CTrafficControllerGround::IsObject(OBJHANDLE object) {
    return object == objectHandle;
}
