/*
 * Gives the base procedures their common steps: finding the vessel behind a request, reading
 * positions, composing and sending radio texts, answering requests and handling monitors. The
 * texts end up in Broadcast, which builds the message and hands it to the controller to transmit.
 * A clearance answer goes further and queues the follow-up procedure behind a random delay. The
 * functions keep no state of their own; clocks, flags and monitor pointers belong to the calling
 * task and come in as arguments. Lookups that fail give null, -1 or a default position, which the
 * next helper in the chain takes as "nothing there".
 */
#include "controller_module/procedures/ProcedureRadio.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IMFDController.h"
#include "library/tasks/CWaitTask.h"
#include "library/util/Geometry.h"

using Corvex::TrafficController::CTrafficController;

namespace BaseProcedures {

namespace {
// The same height serves both kinds of clearance: one waits for the vessel to be above it, the
// other for the vessel to be below it.
constexpr double kClearanceHeight = 5.0;  // m
}  // namespace

// The cast gives null for a missing sender and for one that is not an MFD controller, so callers
// have one case to test.
Corvex::Interfaces::IMFDController* SenderOf(const Corvex::Commands::IControllerCommand* request) {
    if (request == nullptr) {
        return nullptr;
    }
    return dynamic_cast<Corvex::Interfaces::IMFDController*>(request->sender);
}

VESSEL* VesselOf(const Corvex::Commands::IControllerCommand* request) {
    Corvex::Interfaces::IMFDController* mfd = SenderOf(request);
    return mfd != nullptr ? mfd->GetVessel() : nullptr;
}

EquPosition VesselPosition(VESSEL* vessel) {
    EquPosition position;
    if (vessel != nullptr) {
        // The host takes longitude before latitude, while EquPosition is filled latitude first
        // elsewhere. Swapping the two compiles without complaint and gives a wrong place.
        vessel->GetEquPos(position.longitude, position.latitude, position.radius);
    }
    return position;
}

EquPosition BasePosition(OBJHANDLE base) {
    EquPosition position;
    if (base != nullptr) {
        oapiGetBaseEquPos(base, &position.longitude, &position.latitude, &position.radius);
    }
    return position;
}

// Pads count from 0, so a negative number means that none is assigned and the default position is
// returned.
EquPosition PadPosition(OBJHANDLE base, int pad) {
    EquPosition position;
    if (base != nullptr && pad >= 0) {
        // Read into locals first, so that a failed query leaves the result at its default and not
        // half written.
        double lng = 0.0;
        double lat = 0.0;
        double rad = 0.0;
        if (oapiGetBasePadEquPos(base, pad, &lng, &lat, &rad)) {
            position.latitude = lat;
            position.longitude = lng;
            position.radius = rad;
        }
    }
    return position;
}

// The helper works in radians and the radio texts in degrees, so a heading of pi/2 is returned as
// 90.
double BearingDegrees(const EquPosition& from, const EquPosition& to) {
    const double degrees = GetHeading(from.latitude, from.longitude, from.radius, to.latitude,
                                      to.longitude, to.radius) *
                           kDegreesPerRadian;
    // Due north the bearing comes out as a negative zero, which "%1.0f" would print as "-0";
    // adding zero makes it a plain zero and leaves every other value as it is.
    return degrees + 0.0;
}

// Marks such as %TO% are still in the text at this point; sender, recipient and base travel beside
// it in the message. The message is created on the heap and handed over to Transmit, so it must
// not be used or deleted here afterwards.
void Broadcast(Corvex::TrafficController::CTrafficController* controller,
               Corvex::Interfaces::IController* recipient, const char* text, OBJHANDLE base) {
    if (controller == nullptr || text == nullptr) {
        return;
    }
    auto* message = new Corvex::Commands::IMessageCommand(text);
    message->sender = controller;
    message->recipient = recipient;
    message->base = base;
    controller->Transmit(controller, message);
}

void BroadcastHeading(Corvex::TrafficController::CTrafficController* controller,
                      Corvex::Interfaces::IController* recipient, double headingDegrees,
                      OBJHANDLE base) {
    char text[Corvex::Commands::kMessageSize];
    // The number is rounded to whole degrees, so 89.6 is read out as 90.
    std::snprintf(text, sizeof text, "%s Please turn heading %1.0f.", "%TO%", headingDegrees);
    Broadcast(controller, recipient, text, base);
}

void BroadcastNotIdentified(Corvex::TrafficController::CTrafficController* controller,
                            Corvex::Interfaces::IController* recipient) {
    Broadcast(controller, recipient, "%FM% - %TO% not identified on my radar.");
    Broadcast(controller, recipient, "Please perform Sign-On procedure.");
}

// Adds at most one command. Whatever is missing on the way, be it the list, the controller, the
// pad, the base or the pad's transmitter, leaves the list as it was.
void AppendPadNavCommand(Corvex::TrafficController::CTrafficController* controller, int pad,
                         std::vector<Corvex::Commands::IControllerCommand*>* commands) {
    if (commands == nullptr || controller == nullptr || pad < 0) {
        return;
    }
    const OBJHANDLE base = controller->GetObjectHandle();
    if (base == nullptr) {
        return;
    }
    if (NAVHANDLE nav = oapiGetBasePadNav(base, pad)) {
        auto* tune =
            new Corvex::Commands::CmdFrequencyChangeNAV(static_cast<int>(oapiGetNavChannel(nav)));
        // Frequency changes are executed on the pilot's own display and never sent, so the
        // sender only names who offered it.
        tune->sender = controller;
        commands->push_back(tune);
    }
}

namespace {
// The answer proper: true once the request is answered.
bool GiveClearanceAnswer(const ClearanceAnswer& answer,
                         Corvex::TrafficController::CTrafficController* tower,
                         Corvex::Commands::IControllerCommand* request, bool* granted) {
    // Both lookups go through the request's sender, but the pilot may be set while the vessel is
    // null; the refusal can then still be addressed.
    VESSEL* vessel = VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    // Looked up again now: the task may have waited a while for the vessel to lift off or settle.
    if (vessel == nullptr || tower->FindVesselOperation(vessel) == nullptr) {
        // Counts as an answer: returning true closes the request, so the refusal is not repeated
        // in later passes.
        BroadcastNotIdentified(tower, pilot);
        return true;
    }
    const double altitude = vessel->GetAltitude();
    // Both comparisons are strict. At 12 m an airborne clearance is ready and a ground one waits;
    // at exactly 5 m neither is.
    const bool ready = answer.airborne ? altitude > kClearanceHeight : altitude < kClearanceHeight;
    // A caller that comes in with granted already true skips the texts and goes straight on to the
    // procedure.
    if (ready && !*granted) {
        Broadcast(tower, pilot, answer.permission, request->base);
        Broadcast(tower, pilot, answer.standBy);
        *granted = true;
    }
    // Not in position yet: nothing has been sent, and the caller is expected to ask again in a
    // later pass.
    if (!*granted) {
        return false;
    }
    // The procedure is made now, so it is the vessel's main task from here on, and starts after
    // the delay.
    Corvex::Tasks::IControllerTask* procedure = answer.makeProcedure(tower, request);
    // The random draw lies between 0 and 1, so the delay lies between 0 and 10; a draw of 0.35
    // gives 3.5. The wait task is what gets queued, and it carries the procedure.
    tower->AddTask(new Corvex::Tasks::CWaitTask(tower, procedure, oapiRand() * 10.0));
    return true;
}
}  // namespace

bool AnswerClearanceRequest(const ClearanceAnswer& answer,
                            Corvex::TrafficController::CTrafficController* tower,
                            Corvex::Commands::IControllerCommand* request, bool* answered,
                            bool* granted) {
    // Guards against a second procedure for the same request. Without a tower the request stays
    // unanswered and false is returned. Both flag pointers must be valid, since they are read
    // without a check.
    if (!*answered && tower != nullptr) {
        *answered = GiveClearanceAnswer(answer, tower, request, granted);
    }
    return *answered;
}

void AnswerBaseRequest(Corvex::TrafficController::CTrafficController* controller,
                       const Corvex::Tasks::CVesselOperation* record,
                       Corvex::Commands::IControllerCommand* request, BaseAnswerText compose) {
    // A vessel that is not null also proves the request is not null, which is why the second
    // branch below may read its base directly.
    VESSEL* vessel = VesselOf(request);
    Corvex::Interfaces::IController* pilot = request != nullptr ? request->sender : nullptr;
    if (record == nullptr || vessel == nullptr) {
        BroadcastNotIdentified(controller, pilot);
    } else if (request->base != nullptr) {
        char text[Corvex::Commands::kMessageSize];
        // The caller's function decides the wording and gets the buffer size with the buffer, so
        // that it can keep within it.
        compose(VesselPosition(vessel), BasePosition(request->base), text, sizeof text);
        Broadcast(controller, pilot, text, request->base);
    }
}

// Gives -1 for a null request, for another kind of request and for an approach that has no pad
// yet. Pad 0 is a real pad, so test for negative, not for zero.
int AssignedPadOf(const Corvex::Commands::IControllerCommand* request) {
    auto* approach = dynamic_cast<const CmdBaseApproachClearanceRequest*>(request);
    return approach != nullptr ? approach->assignedPad : -1;
}

EquPosition AssignedPadPosition(CTrafficController* tower,
                                const Corvex::Commands::IControllerCommand* request) {
    return tower != nullptr ? PadPosition(tower->GetObjectHandle(), AssignedPadOf(request))
                            : EquPosition{};
}

double TimeOf(const CTrafficController* controller) {
    return controller != nullptr ? controller->GetSimTime() : 0.0;
}

// Answering true also restarts the clock, so a task should ask once per pass and keep the result.
// Unlike TimeOf, this needs a controller that is not null.
bool ReminderDue(const CTrafficController* controller, double* lastReminderTime, double interval) {
    // With an interval of 30 and a last reminder at 100, time 130 is still too early and 130.4 is
    // due. The next one then counts from 130.4, so late passes are not made up for.
    if (controller->GetSimTime() - *lastReminderTime <= interval) {
        return false;
    }
    *lastReminderTime = controller->GetSimTime();
    return true;
}

// The controller runs the monitor, while the returned pointer lets the owner finish it later. The
// deviation flag has to stay valid until then.
CTaskMonitorVesselCourseToEquPos* StartCourseMonitor(CTrafficController* controller,
                                                     Corvex::Tasks::ITask* owner,
                                                     double thresholdDegrees, bool* deviation,
                                                     VESSEL* vessel, const EquPosition& target) {
    auto* monitor = new CTaskMonitorVesselCourseToEquPos(
        controller, owner, thresholdDegrees, deviation, Corvex::Tasks::kMonitorAbove, vessel,
        target.latitude, target.longitude, target.radius);
    controller->AddTask(monitor);
    return monitor;
}

CTaskMonitorVesselSpeed* RestartSpeedMonitor(CTrafficController* controller,
                                             Corvex::Tasks::ITask* owner,
                                             CTaskMonitorVesselSpeed* current, double limit,
                                             bool* overspeed, VESSEL* vessel) {
    // The old monitor goes first because both write the same overspeed flag, and with different
    // limits they would contradict each other. On the first start there is none, which
    // FinishMonitor accepts.
    FinishMonitor(current);
    auto* monitor = new CTaskMonitorVesselSpeed(controller, owner, limit, overspeed,
                                                Corvex::Tasks::kMonitorAbove, vessel);
    controller->AddTask(monitor);
    return monitor;
}

// Takes the common base type, so it serves course, speed and height monitors alike. It neither
// deletes the monitor nor clears the caller's pointer.
void FinishMonitor(Corvex::Tasks::CTaskMonitorThreshold* monitor) {
    if (monitor != nullptr) {
        monitor->Finish();
    }
}

void BroadcastHeadingTo(CTrafficController* controller, Corvex::Interfaces::IController* recipient,
                        VESSEL* vessel, const EquPosition& target) {
    // The bearing is worked out from the vessel's position at the moment of sending, so a repeated
    // reminder can name a new heading.
    BroadcastHeading(controller, recipient, BearingDegrees(VesselPosition(vessel), target));
}

void BroadcastReduceSpeed(CTrafficController* controller,
                          Corvex::Interfaces::IController* recipient, double limit) {
    char text[Corvex::Commands::kMessageSize];
    std::snprintf(text, sizeof text, "%s Please reduce speed to under %1.0f m/s.", "%TO%", limit);
    Broadcast(controller, recipient, text);
}

}  // namespace BaseProcedures
