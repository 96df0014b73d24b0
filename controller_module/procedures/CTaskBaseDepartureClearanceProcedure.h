#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "library/interfaces/IMFDController.h"

class CTaskMonitorVesselHeight;

// Runs a departure: the take-off instruction with the hold altitude (500 m) at its first run,
// the heading to the destination base once the vessel is above 300 m, and above 450 m the
// vessel's pad is released, it is sent on its own way and the procedure is done. A request without
// a destination gets neither the heading nor the proceed text, but its pad is still released.
//
// The height monitors write flags inside this task; they are finished in the step it is done.
class CTaskBaseDepartureClearanceProcedure : public Corvex::Tasks::CMainTrafficControlTask {
public:
    CTaskBaseDepartureClearanceProcedure(Corvex::TrafficController::CTrafficController* controller,
                                         Corvex::Commands::IControllerCommand* request);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;

    bool IsTakeoffIssued() const { return takeoffIssued; }
    bool IsHeadingIssued() const { return headingIssued; }

private:
    // For Clone: the record is taken over.
    CTaskBaseDepartureClearanceProcedure(Corvex::TrafficController::CTrafficController* controller,
                                         Corvex::Commands::IControllerCommand* request,
                                         Corvex::Tasks::CVesselOperation* operation);

    bool takeoffIssued = false;
    bool headingIssued = false;
    double holdAltitude = 500.0;     // m
    bool aboveHoldAltitude = false;  // written by holdMonitor: above 0.9 x holdAltitude
    bool aboveTurnAltitude = false;  // written by turnMonitor: above 0.6 x holdAltitude
    CTaskMonitorVesselHeight* holdMonitor = nullptr;
    CTaskMonitorVesselHeight* turnMonitor = nullptr;
    Corvex::TrafficController::CTrafficController* baseController;
    Corvex::Interfaces::IMFDController* vesselController;
};
