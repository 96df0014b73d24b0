#include "controller_module/procedures/ProcedureRadio.h"

#include <cstdio>

#include "controller_module/controllers/CTrafficController.h"
#include "host/VESSEL.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IMFDController.h"
#include "library/util/Geometry.h"

namespace BaseProcedures {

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

EquPosition PadPosition(OBJHANDLE base, int pad) {
    EquPosition position;
    if (base != nullptr && pad >= 0) {
        double lng = 0.0;
        double lat = 0.0;
        double rad = 0.0;
        if (oapiGetBasePadEquPos(base, static_cast<DWORD>(pad), &lng, &lat, &rad)) {
            position.latitude = lat;
            position.longitude = lng;
            position.radius = rad;
        }
    }
    return position;
}

double BearingDegrees(const EquPosition& from, const EquPosition& to) {
    const double degrees = GetHeading(from.latitude, from.longitude, from.radius, to.latitude,
                                      to.longitude, to.radius) *
                           kDegreesPerRadian;
    // Due north the bearing comes out as a negative zero, which "%1.0f" would print as "-0";
    // adding zero makes it a plain zero and leaves every other value as it is.
    return degrees + 0.0;
}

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
    std::snprintf(text, sizeof text, "%s Please turn heading %1.0f.", "%TO%", headingDegrees);
    Broadcast(controller, recipient, text, base);
}

void BroadcastNotIdentified(Corvex::TrafficController::CTrafficController* controller,
                            Corvex::Interfaces::IController* recipient) {
    Broadcast(controller, recipient, "%FM% - %TO% not identified on my radar.");
    Broadcast(controller, recipient, "Please perform Sign-On procedure.");
}

void AppendPadNavCommand(Corvex::TrafficController::CTrafficController* controller, int pad,
                         std::vector<Corvex::Commands::IControllerCommand*>* commands) {
    if (commands == nullptr || controller == nullptr || pad < 0) {
        return;
    }
    const OBJHANDLE base = controller->GetObjectHandle();
    if (base == nullptr) {
        return;
    }
    if (NAVHANDLE nav = oapiGetBasePadNav(base, static_cast<DWORD>(pad))) {
        auto* tune =
            new Corvex::Commands::CmdFrequencyChangeNAV(static_cast<int>(oapiGetNavChannel(nav)));
        // Frequency changes are executed on the pilot's own display and never sent, so the
        // sender only names who offered it.
        tune->sender = controller;
        commands->push_back(tune);
    }
}

}  // namespace BaseProcedures
