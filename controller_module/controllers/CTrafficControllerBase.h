#pragma once

#include <vector>

#include "controller_module/controllers/CTrafficController.h"

// The tower of a surface base (object type 20): range 150000 m, polls its radio every 0.5 s,
// answers approach and departure requests, and keeps the register of the base's landing pads.
//
// The pad register is empty until the tower's first step whose simulation time exceeds 1.0 s;
// then it holds one entry per pad (null = free, otherwise the vessel standing on or assigned to
// it) and changes only through AssignPad and ReleasePad.
class CTrafficControllerBase : public Corvex::TrafficController::CTrafficController {
public:
    explicit CTrafficControllerBase(Corvex::Interfaces::IMainController* main);

    // The one-time pad scan, then the common step cycle.
    void Update(double simt) override;
    void BuildName(char* buffer) override;
    bool IsInRange(VESSEL* vessel) override;
    double GetRange() override;
    void HandleContactRequest(Corvex::Commands::IControllerCommand* request) override;
    void HandleSignOffRequest(Corvex::Commands::IControllerCommand* request) override;
    bool IsValidObject(OBJHANDLE object) override;
    void CreateStandardTasks() override;
    virtual bool IsObject(OBJHANDLE object);  // slot 24

    // Rebuilds the register from the vessels landed on the base's pads; leaves it unchanged for a
    // null base or a base without pads.
    void RefreshPads();
    // The pad a vessel under control already holds, else the lowest free pad (then registered to
    // it); -1 with nothing recorded when the vessel has no record or no pad is free.
    int AssignPad(VESSEL* vessel);
    // Index of the first pad registered to the vessel, or -1.
    int FindPadOf(VESSEL* vessel);
    // Frees the vessel's pad if the vessel has a record and holds one.
    void ReleasePad(VESSEL* vessel);
    // Frees every pad registered to a vessel about to be deleted, record or not
    // (VesselDeletion.cpp).
    void ForgetPadsOf(VESSEL* vessel);

    const std::vector<VESSEL*>& GetPadOccupants() const { return padOccupants; }
    bool IsPadScanPending() const { return padsPending; }

protected:
    std::vector<VESSEL*> padOccupants;
    bool padsPending = true;
};
