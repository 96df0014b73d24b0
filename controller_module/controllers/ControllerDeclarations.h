// The controller side's names that its task headers refer to without needing their definitions:
// the traffic controller and the operations state a vessel record holds.
#pragma once

namespace Corvex::TrafficController {
class CTrafficController;
namespace OperationalStates {
class CTrafficControllerOperationsState;
}
}  // namespace Corvex::TrafficController
