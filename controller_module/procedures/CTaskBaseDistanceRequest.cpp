#include "controller_module/procedures/CTaskBaseDistanceRequest.h"

#include <cstdio>

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/procedures/ProcedureRadio.h"
#include "library/util/Geometry.h"
#include "library/util/Text.h"

namespace {

void DistanceText(const BaseProcedures::EquPosition& vessel,
                  const BaseProcedures::EquPosition& base, char* text, std::size_t size) {
    // At the mean of the two radii, so a vessel at altitude is a little farther away than over
    // the ground.
    const double d = GetSurfaceDistance(vessel.latitude, vessel.longitude, vessel.radius,
                                        base.latitude, base.longitude, base.radius);
    char number[kFormatDistanceMinSize];
    FormatDistance(d, number, sizeof number, 5);
    // The blanks that right-align the number do not survive the expansion of the text.
    std::snprintf(text, size, "%s - Distance to %s is %5s.", "%TO%", "%BS%", number);
}

}  // namespace

void CTaskBaseDistanceRequest::Execute() {
    if (done) {
        return;
    }
    BaseProcedures::AnswerBaseRequest(GetTrafficController(), GetVesselOperation(), request,
                                      &DistanceText);
    done = true;
}

Corvex::Tasks::ITask* CTaskBaseDistanceRequest::Clone() {
    return new CTaskBaseDistanceRequest(GetTrafficController(), request, GetVesselOperation());
}

void CTaskBaseDistanceRequest::AppendCommands(State*,
                                              std::vector<Corvex::Commands::IControllerCommand*>*) {
}
