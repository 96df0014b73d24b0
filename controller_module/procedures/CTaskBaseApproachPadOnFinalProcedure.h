#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/procedures/PadGuidance.h"
#include "library/interfaces/IMFDController.h"

class CTaskMonitorVesselCourseToEquPos;
class CTaskMonitorVesselSpeed;

// Guides a vessel from its pad assignment to 500 m from the pad: the heading to the pad (and the
// pad's NAV channel in its command list), a 50 m/s limit, the landing clearance below 5000 m with
// a 20 m/s limit, and heading and speed reminders every 60 s. Below 500 m it schedules the pad
// landing 0 to 5 s later and is done.
//
// The monitors write flags inside this task; they are finished in the step this task is done.
class CTaskBaseApproachPadOnFinalProcedure : public Corvex::Tasks::CMainTrafficControlTask {
public:
    CTaskBaseApproachPadOnFinalProcedure(Corvex::TrafficController::CTrafficController* controller,
                                         Corvex::Commands::IControllerCommand* request);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    // The pad's NAV channel, whatever the state (nothing when the pad has no transmitter).
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;

    bool IsLandingCleared() const { return landingCleared; }
    double GetSpeedLimit() const { return speedLimit; }

private:
    // The record given (looked up, or taken over by Clone) and the pad position given (read, or
    // copied by Clone).
    CTaskBaseApproachPadOnFinalProcedure(Corvex::TrafficController::CTrafficController* controller,
                                         Corvex::Commands::IControllerCommand* request,
                                         Corvex::Tasks::CVesselOperation* operation,
                                         const BaseProcedures::EquPosition& pad);

    friend struct BaseProcedures::PadGuidance<CTaskBaseApproachPadOnFinalProcedure>;
    using Guidance = BaseProcedures::PadGuidance<CTaskBaseApproachPadOnFinalProcedure>;

    void FinishMonitors();

    bool landingCleared = false;
    bool courseDeviation = false;  // written by courseMonitor
    bool overspeed = false;        // written by speedMonitor
    bool headingIssued = false;
    double speedLimit = 50.0;
    CTaskMonitorVesselCourseToEquPos* courseMonitor = nullptr;
    CTaskMonitorVesselSpeed* speedMonitor = nullptr;
    double lastReminderTime = 0.0;
    double padLatitude = 0.0;
    double padLongitude = 0.0;
    double padRadius = 0.0;
    Corvex::TrafficController::CTrafficController* baseController = nullptr;
    Corvex::Interfaces::IMFDController* vesselController = nullptr;
};
