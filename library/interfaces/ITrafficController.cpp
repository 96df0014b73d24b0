// The traffic controller interface's one shared behaviour: visiting child controllers first, then
// itself.
#include "library/interfaces/ITrafficController.h"

#include "library/interfaces/IControllerVisitor.h"

namespace Corvex::Interfaces {

void ITrafficController::AcceptChildrenThenSelf(IControllerVisitor* visitor) {
    if (visitor == nullptr) {
        return;
    }
    for (IComponent* child : children) {
        // Radios and other plain components are children too; only controllers are visited.
        if (auto* controller = dynamic_cast<ITrafficController*>(child)) {
            controller->Accept(visitor);
        }
    }
    visitor->VisitTrafficController(this);
}

}  // namespace Corvex::Interfaces
