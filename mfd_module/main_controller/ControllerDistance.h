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

}  // namespace Corvex::MainController
