/*
 * Turns controllers and base handles into names for message texts, with "" where there is nothing
 * to name.
 */
#include "single_module/CommandText.h"

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/interfaces/IMFDController.h"
#include "single_module/CTrafficController.h"

// The name is not copied, so use it while the vessel exists.
const char* VesselNameOf(Corvex::Interfaces::IController* controller) {
    auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(controller);
    VESSEL* vessel = mfd != nullptr ? mfd->GetVessel() : nullptr;
    const char* name = vessel != nullptr ? vessel->GetName() : nullptr;
    return name != nullptr ? name : "";
}

void BuildControllerName(CTrafficController* controller, char* out, int size) {
    if (out == nullptr || size <= 0) {
        return;
    }
    out[0] = '\0';
    if (controller != nullptr) {
        controller->BuildName(out, size);
    }
}

bool ReadSurfaceBaseName(OBJHANDLE base, char* out, int size) {
    if (out == nullptr || size <= 0) {
        return false;
    }
    out[0] = '\0';
    if (base == nullptr || oapiGetObjectType(base) != OBJTP_SURFBASE) {
        return false;
    }
    oapiGetObjectName(base, out, size);
    // Ends a name that fills the buffer: size 8 leaves at most 7 characters.
    out[size - 1] = '\0';
    return true;
}
