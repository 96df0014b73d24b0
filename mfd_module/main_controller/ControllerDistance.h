#pragma once

#include <cmath>

#include "host/OrbiterAPI.h"
#include "host/VESSEL.h"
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

}  // namespace Corvex::MainController
