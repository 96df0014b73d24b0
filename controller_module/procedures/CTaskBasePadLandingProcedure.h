#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "controller_module/procedures/PadGuidance.h"
#include "library/interfaces/IMFDController.h"

class CTaskMonitorVesselCourseToEquPos;
class CTaskMonitorVesselHeight;
class CTaskMonitorVesselSpeed;

// Brings a vessel from 500 m down onto its pad. Distances are over the ground (the pad's radius
// stands in for the vessel's), so a vessel hovering high above the pad counts as over it.
// Approaching: 50 m/s and heading reminders; within 40 m: 10 m/s, no heading reminders; within
// 10 m: told to hold position, 5 m/s. Every 30 s while over the pad it is told to initiate
// touchdown, each time with a fresh ground monitor (below 5 m); a landed flight status seen after
// that ends the procedure with the touchdown texts and the hand-over to ground (the ground
// controller's COM channel joins the command list). A reminder pass that finds the vessel more
// than 10 m off the pad returns it to approaching.
//
// The monitors write flags inside this task; they are finished in the step this task is done.
class CTaskBasePadLandingProcedure : public Corvex::Tasks::CMainTrafficControlTask {
public:
    CTaskBasePadLandingProcedure(Corvex::TrafficController::CTrafficController* controller,
                                 Corvex::Commands::IControllerCommand* request);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    // The pad's NAV channel, and after touchdown the base's ground controller's COM channel.
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;

    bool IsOverPad() const { return overPad; }
    bool IsTouchdownReported() const { return touchdownReported; }
    double GetSpeedLimit() const { return speedLimit; }

private:
    // The record given (looked up, or taken over by Clone) and the pad position given (read, or
    // copied by Clone).
    CTaskBasePadLandingProcedure(Corvex::TrafficController::CTrafficController* controller,
                                 Corvex::Commands::IControllerCommand* request,
                                 Corvex::Tasks::CVesselOperation* operation,
                                 const BaseProcedures::EquPosition& pad);

    friend struct BaseProcedures::PadGuidance<CTaskBasePadLandingProcedure>;
    using Guidance = BaseProcedures::PadGuidance<CTaskBasePadLandingProcedure>;

    void FinishMonitors();

    bool overPad = false;
    bool touchdownReported = false;
    bool courseRemindersOn = true;
    bool courseDeviation = false;  // written by courseMonitor
    bool overspeed = false;        // written by speedMonitor
    double speedLimit = 50.0;
    bool nearGround = false;  // written by groundMonitor
    CTaskMonitorVesselCourseToEquPos* courseMonitor = nullptr;
    CTaskMonitorVesselSpeed* speedMonitor = nullptr;
    CTaskMonitorVesselHeight* groundMonitor = nullptr;
    double lastReminderTime = 0.0;
    double padLatitude = 0.0;
    double padLongitude = 0.0;
    double padRadius = 0.0;
    Corvex::TrafficController::CTrafficController* baseController = nullptr;
    Corvex::Interfaces::IMFDController* vesselController = nullptr;
};
