// What the base procedures share: the asking vessel, positions in the order the geometry helpers
// take them, the heading figure printed to the pilot, the way procedure texts go on the air, the
// answers the request tasks give, and the course and speed monitors the guiding procedures run.
#pragma once

#include <cstddef>
#include <vector>

#include "OrbiterAPI.h"

namespace Corvex::Commands {
class IControllerCommand;
}
namespace Corvex::Interfaces {
class IController;
class IMFDController;
}  // namespace Corvex::Interfaces
namespace Corvex::Tasks {
class ITask;
class IControllerTask;
class CTaskMonitorThreshold;
class CVesselOperation;
}  // namespace Corvex::Tasks
namespace Corvex::TrafficController {
class CTrafficController;
}
class CTaskMonitorVesselCourseToEquPos;
class CTaskMonitorVesselSpeed;

namespace BaseProcedures {

// Degrees per radian with pi taken as 3.14159265358979, so that a bearing just under a full turn
// prints as 360 with "%1.0f".
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979;

// A point on a body: latitude and longitude in radians, radius in metres from the centre.
struct EquPosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double radius = 0.0;
};

// The MFD controller that sent the request, or null when the sender is missing or no MFD
// controller.
Corvex::Interfaces::IMFDController* SenderOf(const Corvex::Commands::IControllerCommand* request);
// The vessel of that MFD controller, or null.
VESSEL* VesselOf(const Corvex::Commands::IControllerCommand* request);

// The vessel's position; the origin for a null vessel.
EquPosition VesselPosition(VESSEL* vessel);
// A base's reference point; the origin for a null base (the host is not asked then).
EquPosition BasePosition(OBJHANDLE base);
// A landing pad's position; the origin when the base is null, the index negative or the host
// knows no such pad.
EquPosition PadPosition(OBJHANDLE base, int pad);

// Initial great-circle bearing from `from` to `to` in degrees, as printed to the pilot.
double BearingDegrees(const EquPosition& from, const EquPosition& to);

// Puts a procedure text on the air: a new message from `controller` to `recipient` (for %TO%),
// with `base` for %BS%. It is addressed to the controller itself, so the message object comes back
// to the controller, which drops it, while every other radio on the channel, the asking vessel's
// included, hears the expanded text.
void Broadcast(Corvex::TrafficController::CTrafficController* controller,
               Corvex::Interfaces::IController* recipient, const char* text,
               OBJHANDLE base = nullptr);
// "%s Please turn heading %1.0f." with the heading in degrees.
void BroadcastHeading(Corvex::TrafficController::CTrafficController* controller,
                      Corvex::Interfaces::IController* recipient, double headingDegrees,
                      OBJHANDLE base = nullptr);
// The answer to a request from a vessel that has not signed on with the controller.
void BroadcastNotIdentified(Corvex::TrafficController::CTrafficController* controller,
                            Corvex::Interfaces::IController* recipient);

// Appends a NAV frequency change to the channel of the transmitter of the controller's base's
// pad `pad`; nothing when the pad has none (or there is no such pad or vector).
void AppendPadNavCommand(Corvex::TrafficController::CTrafficController* controller, int pad,
                         std::vector<Corvex::Commands::IControllerCommand*>* commands);

// The tower's answer to a clearance request, given alike to approach and departure requests: a
// vessel not signed on is refused; a signed-on one hears nothing until it is on the right side of
// 5 m, then the two permission texts, and the procedure is scheduled 0 to 10 s later.
struct ClearanceAnswer {
    bool airborne;           // granted above 5 m (approach) or below it (departure)
    const char* permission;  // with the request's base for %BS%
    const char* standBy;
    Corvex::Tasks::IControllerTask* (*makeProcedure)(
        Corvex::TrafficController::CTrafficController* tower,
        Corvex::Commands::IControllerCommand* request);
};
// One step of a clearance request task; true once the request is answered (the task is done from
// then on). `answered` and `granted` are the task's own flags, kept between steps; nothing happens
// once the request is answered, or without a tower.
bool AnswerClearanceRequest(const ClearanceAnswer& answer,
                            Corvex::TrafficController::CTrafficController* tower,
                            Corvex::Commands::IControllerCommand* request, bool* answered,
                            bool* granted);

// The text of a planet controller's answer about a base, for the vessel's and the base's
// positions.
using BaseAnswerText = void (*)(const EquPosition& vessel, const EquPosition& base, char* text,
                                std::size_t size);
// The one step of a direction or distance request: a vessel without a record (`record` null)
// hears that it is not identified; a request without a base is not answered; otherwise the text
// goes on the air with the request's base for %BS%.
void AnswerBaseRequest(Corvex::TrafficController::CTrafficController* controller,
                       const Corvex::Tasks::CVesselOperation* record,
                       Corvex::Commands::IControllerCommand* request, BaseAnswerText compose);

// The pad an approach request was given; -1 for a null or other request, or before a pad is given.
int AssignedPadOf(const Corvex::Commands::IControllerCommand* request);
// The position of that pad of the tower's base, read once by each pad procedure; the origin
// without a tower or pad.
EquPosition AssignedPadPosition(Corvex::TrafficController::CTrafficController* tower,
                                const Corvex::Commands::IControllerCommand* request);
// The controller's time, 0 without a controller: when a procedure's reminder clock starts.
double TimeOf(const Corvex::TrafficController::CTrafficController* controller);
// True when more than `interval` seconds have passed since `*lastReminderTime`, which then
// becomes now: a procedure's reminder pass is due.
bool ReminderDue(const Corvex::TrafficController::CTrafficController* controller,
                 double* lastReminderTime, double interval);
// A monitor raising `*deviation` while the vessel is more than `thresholdDegrees` off the bearing
// to `target`. It joins the controller's list, so it first runs later in this pass.
CTaskMonitorVesselCourseToEquPos* StartCourseMonitor(
    Corvex::TrafficController::CTrafficController* controller, Corvex::Tasks::ITask* owner,
    double thresholdDegrees, bool* deviation, VESSEL* vessel, const EquPosition& target);
// Replaces `current` (null when none runs yet) by a monitor raising `*overspeed` above `limit`
// m/s. The old one leaves the list at the end of this step; the new one runs later in this same
// pass and keeps the flag current.
CTaskMonitorVesselSpeed* RestartSpeedMonitor(
    Corvex::TrafficController::CTrafficController* controller, Corvex::Tasks::ITask* owner,
    CTaskMonitorVesselSpeed* current, double limit, bool* overspeed, VESSEL* vessel);
// Ends a monitor that may never have been started.
void FinishMonitor(Corvex::Tasks::CTaskMonitorThreshold* monitor);
// The heading reminder: the bearing from the vessel to `target`.
void BroadcastHeadingTo(Corvex::TrafficController::CTrafficController* controller,
                        Corvex::Interfaces::IController* recipient, VESSEL* vessel,
                        const EquPosition& target);
// "%s Please reduce speed to under %1.0f m/s." with the limit in m/s.
void BroadcastReduceSpeed(Corvex::TrafficController::CTrafficController* controller,
                          Corvex::Interfaces::IController* recipient, double limit);

}  // namespace BaseProcedures
