// The look-up visitors of the traffic controller registry. Each is made for one look-up, run over
// every tree (children before their parent) and read through `found` afterwards.
#pragma once

#include <cmath>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::MainController {

// Metres between a vessel and the object a controller serves: the planet's centre for a planet
// controller, the base for a tower or ground controller. The nearest look-ups compare this and
// nothing else; ranges play no part. Callers make sure the vessel is not null.
inline double DistanceToVessel(Corvex::Interfaces::ITrafficController* controller, VESSEL* vessel) {
    VECTOR3 rel{0.0, 0.0, 0.0};
    oapiGetRelativePos(controller->GetObjectHandle(), vessel->GetHandle(), &rel);
    return std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
}

// One visit of a nearest look-up: keeps `controller` when nothing is kept yet (`bestDistance` is
// -1) or it is nearer than what is kept, so a tie keeps the one visited first.
inline void KeepIfNearer(Corvex::Interfaces::ITrafficController* controller, VESSEL* vessel,
                         double& bestDistance, Corvex::Interfaces::ITrafficController*& found) {
    const double d = DistanceToVessel(controller, vessel);
    if (bestDistance == -1.0 || d < bestDistance) {
        bestDistance = d;
        found = controller;
    }
}

// Finds the controller of one kind for an object. The search visits every controller and keeps
// the last match.
template <int Kind>
class FindControllerOfKindVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindControllerOfKindVisitor(OBJHANDLE handle) : handle(handle) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() == Kind && controller->IsControllerFor(handle)) {
            found = controller;
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    OBJHANDLE handle;
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

// Finds the controller of one kind nearest to a vessel, in range or not; a tie keeps the one
// visited first.
template <int Kind>
class FindNearestControllerOfKindVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    explicit FindNearestControllerOfKindVisitor(VESSEL* vessel) : vessel(vessel) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetKind() == Kind) {
            KeepIfNearer(controller, vessel, bestDistance, found);
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    VESSEL* vessel;
    double bestDistance = -1.0;  // -1 until something is found
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

using FindPlanetControllerVisitor = FindControllerOfKindVisitor<Corvex::Interfaces::kKindPlanet>;
using FindBaseControllerVisitor = FindControllerOfKindVisitor<Corvex::Interfaces::kKindBase>;
using FindGroundControllerVisitor = FindControllerOfKindVisitor<Corvex::Interfaces::kKindGround>;
using FindNearestPlanetControllerVisitor =
    FindNearestControllerOfKindVisitor<Corvex::Interfaces::kKindPlanet>;
using FindNearestBaseControllerVisitor =
    FindNearestControllerOfKindVisitor<Corvex::Interfaces::kKindBase>;
using FindNearestGroundControllerVisitor =
    FindNearestControllerOfKindVisitor<Corvex::Interfaces::kKindGround>;

// Finds the controller of any kind on a channel nearest to a vessel, in range or not; a tie keeps
// the one visited first.
class FindNearestControllerOnFreqVisitor : public Corvex::Interfaces::IControllerVisitor {
public:
    FindNearestControllerOnFreqVisitor(int channel, VESSEL* vessel)
        : channel(channel), vessel(vessel) {}

    void VisitTrafficController(Corvex::Interfaces::ITrafficController* controller) override {
        if (controller->GetChannel() == channel) {
            KeepIfNearer(controller, vessel, bestDistance, found);
        }
    }
    void VisitMFDController(Corvex::Interfaces::IMFDController*) override {}

    int channel;
    VESSEL* vessel;
    double bestDistance = -1.0;  // -1 until something is found
    Corvex::Interfaces::ITrafficController* found = nullptr;
};

}  // namespace Corvex::MainController
