// The three kinds of traffic controller of the single-module build.
#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "single_module/CMFDCmdContactOK.h"
#include "single_module/CMFDCmdDepClearanceOK.h"
#include "single_module/CMFDCmdSignedOff.h"
#include "single_module/CTCOpStateIntialContactBase.h"
#include "single_module/CTrafficCmdContact.h"
#include "single_module/CTrafficCmdDepClearBase.h"
#include "single_module/CTrafficControllerBase.h"
#include "single_module/CTrafficControllerGround.h"
#include "single_module/CTrafficControllerPlanet.h"
#include "single_module/CVesselRecord.h"

using Corvex::Interfaces::kKindBase;
using Corvex::Interfaces::kKindGround;
using Corvex::Interfaces::kKindPlanet;

namespace {

// Null is ruled out first, so Orbiter is not asked for the type of a missing object.
bool IsOfType(OBJHANDLE handle, int type) {
    return handle != nullptr && oapiGetObjectType(handle) == type;
}

}  // namespace

// ---- planet -------------------------------------------------------------------------------------

CTrafficControllerPlanet::CTrafficControllerPlanet(MainController* owner)
    : CTrafficController(owner, kKindPlanet) {}

// Skips the distance test altogether, so the answer is true even for a null vessel.
bool CTrafficControllerPlanet::IsInRange(VESSEL* /*vessel*/) {
    return true;
}

// Close to the largest finite double, so a caller comparing a distance with the range gets no
// practical limit.
double CTrafficControllerPlanet::GetRange() {
    return 1.5e308;
}

// The null test matters because objectHandle is null until Initialise has bound it, and two nulls
// would otherwise match.
bool CTrafficControllerPlanet::IsPlanetControllerFor(OBJHANDLE handle) {
    return handle != nullptr && handle == objectHandle;
}

bool CTrafficControllerPlanet::IsValidObject(OBJHANDLE handle) {
    return IsOfType(handle, OBJTP_PLANET);
}

// ---- ground -------------------------------------------------------------------------------------

CTrafficControllerGround::CTrafficControllerGround(MainController* owner)
    : CTrafficController(owner, kKindGround) {}

bool CTrafficControllerGround::IsGroundControllerFor(OBJHANDLE handle) {
    return handle != nullptr && handle == objectHandle;
}

// The same type the tower accepts, so one base can have both; IsTowerFor and IsGroundControllerFor
// tell them apart.
bool CTrafficControllerGround::IsValidObject(OBJHANDLE handle) {
    return IsOfType(handle, OBJTP_SURFBASE);
}

// ---- tower --------------------------------------------------------------------------------------

CTrafficControllerBase::CTrafficControllerBase(MainController* owner)
    : CTrafficController(owner, kKindBase) {}

bool CTrafficControllerBase::IsTowerFor(OBJHANDLE handle) {
    return handle != nullptr && handle == objectHandle;
}

bool CTrafficControllerBase::IsValidObject(OBJHANDLE handle) {
    return IsOfType(handle, OBJTP_SURFBASE);
}

// The list's holder owns the command: Initialise passes defaultCommands, which the destructor
// empties. Setting the controller tells the command who offered it.
void CTrafficControllerBase::FillInitialCommands(std::vector<CTrafficCommand*>& list) {
    auto* contact = new CTrafficCmdContact();
    contact->controller = this;
    list.push_back(contact);
}

// A repeated contact call reuses the record and replaces its state, so the dialogue restarts
// without a second record.
void CTrafficControllerBase::HandleContactRequest(MFDController* requester,
                                                  CActionCommand* /*command*/) {
    if (requester == nullptr) {
        return;
    }
    CVesselRecord* record = FindOrAddRecord(requester);
    record->SetState(new CTCOpStateIntialContactBase(this, requester));
    // Has to follow SetState, since the new state is what fills the list.
    record->RefillCommands();
    Reply(new CMFDCmdContactOK(), requester);
}

// With the record gone, GetOfferedCommands falls back to the defaults, so the vessel is offered
// the contact call again. The answer is sent even if there was no record.
void CTrafficControllerBase::HandleSignOffRequest(MFDController* requester,
                                                  CActionCommand* /*command*/) {
    if (requester == nullptr) {
        return;
    }
    RemoveRecord(requester);
    Reply(new CMFDCmdSignedOff(), requester);
}

// Needs no record of the requester. The named base must be a surface base but need not be this
// tower's own.
void CTrafficControllerBase::HandleDepartureRequest(MFDController* requester,
                                                    CActionCommand* command) {
    // The cast gives null for a null command or one of another class, and the test below then
    // drops the request before any reply is allocated.
    auto* request = dynamic_cast<CTrafficCommand*>(command);
    if (requester == nullptr || request == nullptr || request->base == nullptr ||
        !IsValidObject(request->base)) {
        return;
    }
    auto* reply = new CMFDCmdDepClearanceOK();
    reply->base = request->base;
    Reply(reply, requester);
}
