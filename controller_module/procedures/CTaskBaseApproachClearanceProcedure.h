#pragma once

#include "controller_module/controllers/CMainTrafficControlTask.h"
#include "library/interfaces/IMFDController.h"

class CTaskMonitorVesselCourseToEquPos;
class CTaskMonitorVesselSpeed;

// Guides a vessel cleared for approach toward the tower's base until it is given a landing pad.
// In its first step it gives the heading to the base and starts a course monitor (more than 10
// degrees off) and a speed monitor (above 100 m/s); every 60 s it repeats the heading and asks for
// less speed while those flags are up. In the first step closer than 10 km it either clears the
// vessel for a pad and schedules the final approach (then it is done), or tells it to hold.
//
// A holding vessel is not left there: while it holds within 10 km each 60-s pass tries for a pad
// again, and a pad that has become free clears it as above. That retry is all it hears there.
//
// The monitors write flags inside this task; they are finished in the step this task is done.
class CTaskBaseApproachClearanceProcedure : public Corvex::Tasks::CMainTrafficControlTask {
public:
    CTaskBaseApproachClearanceProcedure(Corvex::TrafficController::CTrafficController* controller,
                                        Corvex::Commands::IControllerCommand* request);

    void Execute() override;
    Corvex::Tasks::ITask* Clone() override;
    void AppendCommands(State* state,
                        std::vector<Corvex::Commands::IControllerCommand*>* commands) override;

    bool IsHoldIssued() const { return holdIssued; }
    bool IsHeadingIssued() const { return headingIssued; }

private:
    // For Clone: the record is taken over, and the base position is copied afterwards.
    CTaskBaseApproachClearanceProcedure(Corvex::TrafficController::CTrafficController* controller,
                                        Corvex::Commands::IControllerCommand* request,
                                        Corvex::Tasks::CVesselOperation* operation);

    // The pad assignment: true when a pad was given (the final approach is scheduled then).
    bool TryAssignPad(VESSEL* vessel);
    bool ReminderDue() const;
    void FinishMonitors();

    bool holdIssued = false;
    bool courseDeviation = false;  // written by courseMonitor
    bool overspeed = false;        // written by speedMonitor
    bool headingIssued = false;
    CTaskMonitorVesselCourseToEquPos* courseMonitor = nullptr;
    CTaskMonitorVesselSpeed* speedMonitor = nullptr;
    double lastReminderTime = 0.0;
    double baseLatitude = 0.0;
    double baseLongitude = 0.0;
    double baseRadius = 0.0;
    Corvex::TrafficController::CTrafficController* baseController;
    Corvex::Interfaces::IMFDController* vesselController;
};
