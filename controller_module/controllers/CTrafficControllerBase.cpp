/*
 * Runs a surface base's tower: the shared controller step plus a register of who holds which
 * landing pad. The register is a vector indexed by pad number, filled once from the landed vessels
 * by the first late enough Update and then edited as pads are assigned and released. Until that
 * scan it has no entries, so pad searches find nothing and assignment yields -1. Contact,
 * sign-off, naming and radio polling pass straight to the common base class with the tower's own
 * values.
 */
#include "controller_module/controllers/CTrafficControllerBase.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CBaseControllerTaskFactory.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/util/FlightStatus.h"

namespace {

constexpr double kTowerRange = 150000.0;
constexpr double kTowerPollPeriod = 0.5;
// The pad register is built in the tower's first step after this time, once the host has put
// every vessel on its pad.
constexpr double kPadScanTime = 1.0;

}  // namespace

CTrafficControllerBase::CTrafficControllerBase(Corvex::Interfaces::IMainController* main)
    : CTrafficController(main, Corvex::Interfaces::kKindBase) {
    taskFactory = new CBaseControllerTaskFactory(this);
    ownJobPending = true;  // the pad scan
}

void CTrafficControllerBase::Update(double simt) {
    // The scan precedes RunStep, so whatever that step handles already sees the occupied pads.
    // Clearing ownJobPending here too lets the controller fall asleep at the end of this same
    // step.
    if (padsPending && simt > kPadScanTime) {
        RefreshPads();
        padsPending = false;
        ownJobPending = false;
    }
    RunStep(simt);
}

void CTrafficControllerBase::BuildName(char* buffer) {
    BuildNameWithSuffix(buffer, "_TWR");
}

bool CTrafficControllerBase::IsInRange(VESSEL* vessel) {
    // The limit is inclusive: a vessel at exactly 150000 m is in range.
    return vessel != nullptr && GetRange() >= GetDistance(vessel);
}

double CTrafficControllerBase::GetRange() {
    return kTowerRange;
}

void CTrafficControllerBase::HandleContactRequest(Corvex::Commands::IControllerCommand* request) {
    HandleContact(request);
}

void CTrafficControllerBase::HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) {
    HandleSignOff(request);
}

bool CTrafficControllerBase::IsValidObject(OBJHANDLE object) {
    return oapiGetObjectType(object) == OBJTP_SURFBASE;
}

void CTrafficControllerBase::CreateStandardTasks() {
    AddRadioPoll(kTowerPollPeriod);
}

bool CTrafficControllerBase::IsObject(OBJHANDLE object) {
    return object == objectHandle;
}

void CTrafficControllerBase::RefreshPads() {
    OBJHANDLE base = GetObjectHandle();
    if (base == nullptr) {
        return;
    }
    const auto padCount = static_cast<int>(oapiGetBasePadCount(base));
    if (padCount <= 0) {
        return;
    }
    // Every old entry is discarded, so a rescan also loses pads assigned to vessels that have not
    // landed yet.
    padOccupants.assign(static_cast<size_t>(padCount), nullptr);
    const auto vesselCount = static_cast<int>(oapiGetVesselCount());
    for (int i = 0; i < vesselCount; ++i) {
        OBJHANDLE handle = oapiGetVesselByIndex(i);
        if (handle == nullptr) {
            continue;
        }
        VESSEL* vessel = oapiGetVesselInterface(handle);
        if (vessel == nullptr) {
            continue;
        }
        VESSELSTATUS2 status{};
        // GetStatusEx reads the version to learn which structure it is to fill, so it must be set
        // before the call.
        status.version = 2;
        vessel->GetStatusEx(&status);
        // A later vessel in the host's order reporting the same pad wins.
        if (FlightStatusLanded(status.status) && status.base == base && status.port >= 0 &&
            status.port < padCount) {
            padOccupants[static_cast<size_t>(status.port)] = vessel;
        }
    }
}

int CTrafficControllerBase::AssignPad(VESSEL* vessel) {
    if (FindVesselOperation(vessel) == nullptr) {
        return -1;
    }
    // The search goes on past a free pad because the vessel may hold a higher one. With {null, A,
    // null, B}, B gets 3 back, while a newcomer gets 0.
    int firstFree = -1;
    for (size_t i = 0; i < padOccupants.size(); ++i) {
        if (padOccupants[i] == vessel) {
            return static_cast<int>(i);  // a vessel keeps the pad it already has
        }
        if (padOccupants[i] == nullptr && firstFree < 0) {
            firstFree = static_cast<int>(i);
        }
    }
    if (firstFree >= 0) {
        padOccupants[static_cast<size_t>(firstFree)] = vessel;
    }
    return firstFree;
}

int CTrafficControllerBase::FindPadOf(VESSEL* vessel) {
    if (vessel == nullptr) {
        return -1;  // free entries are null too; no vessel holds them
    }
    for (size_t i = 0; i < padOccupants.size(); ++i) {
        if (padOccupants[i] == vessel) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CTrafficControllerBase::ReleasePad(VESSEL* vessel) {
    if (FindVesselOperation(vessel) == nullptr) {
        return;
    }
    // One entry is enough to clear: the scan enters a vessel under its single port, and AssignPad
    // never gives a holder a second pad.
    const int pad = FindPadOf(vessel);
    if (pad >= 0) {
        padOccupants[static_cast<size_t>(pad)] = nullptr;
    }
}
