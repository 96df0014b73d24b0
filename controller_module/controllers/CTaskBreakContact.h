// Carries out a sign-off request once the factory's delay has passed (see CContactTask.h).
#pragma once

#include "controller_module/controllers/CContactTask.h"

namespace Corvex::Tasks {

using CTaskBreakContact =
    CContactTask<&Corvex::TrafficController::CTrafficController::HandleSignOffRequest>;

}  // namespace Corvex::Tasks
