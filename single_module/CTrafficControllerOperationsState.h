// The state of one vessel's dialogue with a traffic controller in the single-module build. A
// state belongs to the vessel's record and knows the tower and the vessel it serves.
#pragma once

#include <vector>

class CTrafficCommand;
class CTrafficController;
class MFDController;

class CTrafficControllerOperationsState {
public:
    CTrafficControllerOperationsState(CTrafficController* tower, MFDController* vessel)
        : tower(tower), vessel(vessel) {}
    CTrafficControllerOperationsState(const CTrafficControllerOperationsState&) = delete;
    CTrafficControllerOperationsState& operator=(const CTrafficControllerOperationsState&) = delete;

    // Empties the list (destroying its commands, which the record owns) and appends the
    // commands this state offers, in menu order.
    virtual void FillCommandList(std::vector<CTrafficCommand*>& list);
    virtual void Update(double /*simt*/) {}
    virtual void Reserved() {}  // no caller
    // Asks the tower to keep `next` in this vessel's record; this state is gone afterwards.
    virtual void ChangeState(CTrafficControllerOperationsState* next);
    virtual ~CTrafficControllerOperationsState() = default;

    CTrafficController* GetTower() const { return tower; }
    MFDController* GetVessel() const { return vessel; }

protected:
    static void Empty(std::vector<CTrafficCommand*>& list);
    // A command offered by the tower of this state.
    CTrafficCommand* Offered(CTrafficCommand* command) const;

    CTrafficController* tower;
    MFDController* vessel;
};
