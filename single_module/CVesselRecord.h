// What a tower keeps about a vessel in contact with it: the vessel's MFD controller, the state of
// the dialogue and the commands that state offers. The record owns its state and its commands,
// and the main page entries that show them.
#pragma once

#include <vector>

namespace Corvex::Commands {
class IControllerCommand;
}
class CTrafficCommand;
class CTrafficController;
class CTrafficControllerOperationsState;
class MFDController;

class CVesselRecord {
public:
    CVesselRecord(MFDController* vessel, CTrafficController* tower)
        : vessel(vessel), tower(tower) {}
    ~CVesselRecord();
    CVesselRecord(const CVesselRecord&) = delete;
    CVesselRecord& operator=(const CVesselRecord&) = delete;

    MFDController* GetVessel() const { return vessel; }
    CTrafficController* GetTower() const { return tower; }
    CTrafficControllerOperationsState* GetState() const { return state; }
    // Takes the state and destroys the previous one, which must not be running (a state that
    // changes itself returns right after asking for it).
    void SetState(CTrafficControllerOperationsState* next);
    // The state fills the command list afresh; the main page entries follow. The previous entries
    // and commands are gone afterwards, so pages fetch the list again whenever they use it.
    void RefillCommands();

    const std::vector<CTrafficCommand*>& GetCommands() const { return commands; }
    const std::vector<Corvex::Commands::IControllerCommand*>& GetOffered() const { return offered; }

private:
    void ReleaseOffered();

    MFDController* vessel;
    CTrafficController* tower;
    CTrafficControllerOperationsState* state = nullptr;
    std::vector<CTrafficCommand*> commands;
    std::vector<Corvex::Commands::IControllerCommand*> offered;
};
